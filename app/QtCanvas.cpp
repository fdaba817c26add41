/*
 * Draws in whole logical units on a borrowed QPainter, which must outlive the canvas. Pen, font,
 * colours and background mode live in m_state; each setter returns the former value so that a
 * caller can put it back. Frames, level and upright lines and thin slanted ones are filled as
 * rectangles instead of stroked, which fixes exactly the units they cover. Text comes in as
 * Windows-1252, is converted to UTF-16 and drawn with Qt flags translated from the Dt bits.
 */
#include "app/QtCanvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Codepage.h"

namespace {

QString ToQString(std::string_view cp1252) {
    return QString::fromStdU16String(Codepage::ToUtf16(cp1252));
}

QRectF ToQRectF(const Rect& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, bool printing) : m_painter(painter), m_printing(printing) {
    // Paired with the last restore in the destructor, so the painter's owner gets its own state
    // back.
    m_painter.save();
    // Exact units: antialiased edges would bleed into the neighbouring cell.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setFont(ToQFont(m_state.font));
}

QtCanvas::~QtCanvas() {
    // Undoes each Save that had no Restore, since the painter's stack must be unwound before the
    // constructor's own save can be taken off.
    for (std::size_t i = 0; i < m_saved.size(); ++i) m_painter.restore();
    m_painter.restore();
}

QFont QtCanvas::ToQFont(const Font& font) {
    QFont f(ToQString(font.face));
    // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
    f.setPixelSize(std::max(font.height, 1));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

// Where bits conflict the first test wins: centre over right, vertical centre over bottom, single
// line over word break.
int QtCanvas::ToQtFlags(unsigned format) {
    int flags = Qt::AlignLeft;
    if (format & DtCenter)
        flags = Qt::AlignHCenter;
    else if (format & DtRight)
        flags = Qt::AlignRight;
    // As before, only a single line is placed vertically.
    if ((format & DtSingleLine) && (format & DtVCenter))
        flags |= Qt::AlignVCenter;
    else if ((format & DtSingleLine) && (format & DtBottom))
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (format & DtSingleLine)
        flags |= Qt::TextSingleLine;
    else if (format & DtWordBreak)
        flags |= Qt::TextWordWrap;
    if (format & DtExpandTabs) flags |= Qt::TextExpandTabs;
    if (format & DtNoClip) flags |= Qt::TextDontClip;
    // The sense is reversed: an ampersand marks an underlined letter unless DtNoPrefix is given.
    if (!(format & DtNoPrefix)) flags |= Qt::TextShowMnemonic;
    return flags;
}

Rect QtCanvas::GetClipBox() const {
    // Asked for by every cell; the mapping and the clip change only here.
    if (!m_clipGeldig) {
        // The result stays valid until Translate, Scale or Restore clears the flag; Save changes
        // neither mapping nor clip and leaves it alone.
        m_clip = BerekenClipBox();
        m_clipGeldig = true;
    }
    return m_clip;
}

Rect QtCanvas::BerekenClipBox() const {
    QRectF box;
    if (const QPaintDevice* device = m_painter.device()) {
        bool invertible = false;
        const QTransform toLogical = m_painter.deviceTransform().inverted(&invertible);
        // Without a device or with a mapping that cannot be inverted (a scale of 0) the box stays
        // empty, and so does the result.
        if (invertible) box = toLogical.mapRect(QRectF(0, 0, device->width(), device->height()));
    }
    if (m_painter.hasClipping()) box &= m_painter.clipBoundingRect();
    if (box.isEmpty()) return {};
    // Rounded outwards so that a partly visible unit still counts: 0.4 to 10.2 becomes 0 to 11.
    return {static_cast<int>(std::floor(box.left())), static_cast<int>(std::floor(box.top())),
            static_cast<int>(std::ceil(box.right())), static_cast<int>(std::ceil(box.bottom()))};
}

void QtCanvas::Save() {
    m_saved.push_back(m_state);
    m_painter.save();
}

void QtCanvas::Restore() {
    // A Restore without a Save is ignored; it would otherwise use up the constructor's save. The
    // line position m_pos is not part of the saved state and stays where it is.
    if (m_saved.empty()) return;
    m_clipGeldig = false;
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
    m_painter.restore();
}

void QtCanvas::Translate(int dx, int dy) {
    m_clipGeldig = false;
    m_painter.translate(dx, dy);
}

void QtCanvas::Scale(double sx, double sy) {
    m_clipGeldig = false;
    m_painter.scale(sx, sy);
}

void QtCanvas::Fill(int left, int top, int width, int height, const QColor& colour) {
    if (width > 0 && height > 0) m_painter.fillRect(QRectF(left, top, width, height), colour);
}

double QtCanvas::LijnDikte(int dikte, bool horizontaal) const {
    // A mapping that shrinks a unit below one device pixel (a large scheme
    // on a small page) would leave lines out: they keep one pixel.
    const QTransform t = m_painter.deviceTransform();
    const double schaal = horizontaal ? std::hypot(t.m12(), t.m22()) : std::hypot(t.m11(), t.m21());
    // At a scale of 0.25 a line of 1 unit would be a quarter pixel, so it becomes 4 units; at 0.5
    // a line of 3 units is 1.5 pixels and keeps its 3. The test on zero guards the division.
    return schaal > 0 && dikte * schaal < 1.0 ? 1.0 / schaal : dikte;
}

void QtCanvas::FillLijn(int left, int top, int lengte, int dikte, bool horizontaal,
                        const QColor& colour) {
    if (lengte <= 0 || dikte <= 0) return;
    const double d = LijnDikte(dikte, horizontaal);
    m_painter.fillRect(horizontaal ? QRectF(left, top, lengte, d) : QRectF(left, top, d, lengte),
                       colour);
}

void QtCanvas::FillRect(const Rect& r, Color c) {
    Fill(r.left, r.top, r.Width(), r.Height(), ToQColor(c));
}

void QtCanvas::FrameRect(const Rect& r, Color c) {
    if (r.IsEmpty()) return;
    const QColor colour = ToQColor(c);
    const int w = r.Width();
    const int h = r.Height();
    FillLijn(r.left, r.top, w, 1, true, colour);
    if (h > 1) FillLijn(r.left, r.bottom - 1, w, 1, true, colour);
    // The sides leave out the corner rows that the top and bottom lines already fill. For a height
    // of 6 they cover rows 1 to 4; for a height of 1 or 2 the length is not positive and FillLijn
    // draws nothing.
    FillLijn(r.left, r.top + 1, h - 2, 1, false, colour);
    if (w > 1) FillLijn(r.right - 1, r.top + 1, h - 2, 1, false, colour);
}

Pen QtCanvas::SetPen(const Pen& pen) {
    return std::exchange(m_state.pen, pen);
}

void QtCanvas::LineTo(Point p) {
    // The position moves even when the pen is invisible, so a following line starts at the right
    // point.
    const Point from = std::exchange(m_pos, p);
    const Pen& pen = m_state.pen;
    if (!pen.visible || from == p) return;
    const QColor colour = ToQColor(pen.color);
    const int width = std::max(pen.width, 1);
    // A wider line is centred on its path: width 3 covers y-1..y+1.
    const int side = (width - 1) / 2;
    if (from.y == p.y) {
        // The start is drawn and the end is not, in either direction: from 2 to 5 fills 2, 3, 4,
        // and from 5 to 2 fills 5, 4, 3, hence the left edge at p.x + 1.
        const int left = p.x > from.x ? from.x : p.x + 1;
        FillLijn(left, from.y - side, std::abs(p.x - from.x), width, true, colour);
        return;
    }
    if (from.x == p.x) {
        const int top = p.y > from.y ? from.y : p.y + 1;
        FillLijn(from.x - side, top, std::abs(p.y - from.y), width, false, colour);
        return;
    }
    if (width > 1) {
        // Slanted wide lines are rare and need no exact end; Qt draws them.
        QPen qpen(colour, width);
        qpen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(qpen);
        m_painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(p.x + 0.5, p.y + 0.5));
        return;
    }
    // One unit per step of the longer axis, the end point left out.
    const int dx = std::abs(p.x - from.x);
    const int dy = std::abs(p.y - from.y);
    const int sx = p.x > from.x ? 1 : -1;
    const int sy = p.y > from.y ? 1 : -1;
    int x = from.x;
    int y = from.y;
    int err = dx - dy;
    // err decides whether a step goes along x, y or both; e2 is taken before either changes it, so
    // both tests see the same value. From (0,0) to (4,2) this fills (0,0), (1,0), (2,1), (3,1).
    while (x != p.x || y != p.y) {
        Fill(x, y, 1, 1, colour);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

Color QtCanvas::SetTextColor(Color c) {
    return std::exchange(m_state.textColor, c);
}

Color QtCanvas::SetBkColor(Color c) {
    return std::exchange(m_state.bkColor, c);
}

BkMode QtCanvas::SetBkMode(BkMode mode) {
    return std::exchange(m_state.bkMode, mode);
}

Font QtCanvas::SetFont(const Font& font) {
    // The painter gets the font at once because GetTextExtent and DrawText measure with the
    // painter's metrics.
    m_painter.setFont(ToQFont(font));
    return std::exchange(m_state.font, font);
}

Size QtCanvas::GetTextExtent(std::string_view text) const {
    // The painter's metrics are those of its device before the mapping:
    // logical units, as the font's pixel size is.
    const QFontMetricsF metrics = m_painter.fontMetrics();
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQString(text)))),
            static_cast<int>(std::ceil(metrics.height()))};
}

int QtCanvas::DrawText(std::string_view text, const Rect& r, unsigned format) {
    if (!m_painter.isActive()) return 0;
    const bool opaque = m_state.bkMode == BkMode::Opaque;
    // An empty cell draws no letters (and an opaque one no background).
    if (text.empty()) return 0;
    const int flags = ToQtFlags(format);
    QString s = ToQString(text);
    const QRectF box = ToQRectF(r);
    if (!opaque && (format & DtSingleLine) && !(format & DtEndEllipsis)) {
        // The grids' cells: one line, nothing behind it, so no layout is
        // needed to know its height.
        m_painter.setPen(ToQColor(m_state.textColor));
        m_painter.drawText(box, flags, s);
        const int hoogte = static_cast<int>(std::ceil(m_painter.fontMetrics().height()));
        // The height used is cut to the rectangle unless DtNoClip is set: letters 16 high in a row
        // of 10 return 10.
        return (format & DtNoClip) ? hoogte : std::min(hoogte, r.Height());
    }
    // Shortened before measuring, so that the background fits the text really drawn.
    if (format & DtEndEllipsis)
        s = m_painter.fontMetrics().elidedText(s, Qt::ElideRight, r.Width(),
                                               flags & Qt::TextShowMnemonic);
    QRectF drawn = m_painter.boundingRect(box, flags, s);
    if (!(format & DtNoClip)) drawn &= box;
    // Must come before the letters, which it would otherwise cover.
    if (m_state.bkMode == BkMode::Opaque && !drawn.isEmpty())
        m_painter.fillRect(drawn, ToQColor(m_state.bkColor));
    // Set for every text, since a slanted wide line leaves its own pen in the painter.
    m_painter.setPen(ToQColor(m_state.textColor));
    m_painter.drawText(box, flags, s);
    return static_cast<int>(std::ceil(drawn.height()));
}
