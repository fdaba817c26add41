#pragma once
// Sizes of the old dialog templates, given in dialog units, in pixels of the
// widget's font: a horizontal unit is a quarter of the average letter width,
// a vertical unit an eighth of the line height.

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QWidget>

inline QSize DialogUnitsToPixels(const QWidget& widget, int width, int height) {
    const QFontMetrics metrics(widget.font());
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return {width * baseX / 4, height * baseY / 8};
}
