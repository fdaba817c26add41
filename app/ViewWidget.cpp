/*
 * Sits between Qt's event loop and the view's controller: Qt events become controller calls in
 * logical coordinates, and the controller calls back through the host interface to repaint,
 * scroll, run timers or show the cell editor. The scroll bars hold the only copy of the scroll
 * position; painting, mouse handling, invalidating and editor placement each convert with it. The
 * controller states the total size through SetScrollSizes, which together with the viewport size
 * sets the scroll range. The editor is one combo box, reused for each cell, whose logical
 * rectangle is kept so that it can follow a scroll.
 */
#include "app/ViewWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/QtCanvas.h"
#include "platform/Codepage.h"

namespace {

QString NaarQt(const std::string& cp1252) {
    return QString::fromStdU16String(Codepage::ToUtf16(cp1252));
}

std::string VanQt(const QString& tekst) {
    return Codepage::FromUtf16(tekst.toStdU16String());
}

constexpr int kScrollStap = 20;

}  // namespace

// The editor is a child of the viewport, so its geometry is in viewport pixels, not in logical
// ones. SetHost comes last: a call the view then makes on its host finds the editor ready.
CViewWidget::CViewWidget(CDruvView& view, QWidget* parent)
    : QAbstractScrollArea(parent), m_view(view), m_editor(new QComboBox(viewport())) {
    setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole area from the image.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    horizontalScrollBar()->setSingleStep(kScrollStap);
    verticalScrollBar()->setSingleStep(kScrollStap);

    m_editor->setEditable(true);
    m_editor->setInsertPolicy(QComboBox::NoInsert);
    // An inline completion would show a text the cell never got.
    m_editor->setCompleter(nullptr);
    m_editor->setFrame(false);
    m_editor->hide();
    m_editor->lineEdit()->installEventFilter(this);
    // Typed changes only: a text set here is no edit of the planner's.
    connect(m_editor->lineEdit(), &QLineEdit::textEdited, this,
            [this] { m_view.OnEditorGewijzigd(); });
    // Qt emits activated only for a choice by the user, so filling the list or setting the index
    // from code does not reach OnEditorKeuze.
    connect(m_editor, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_view.OnEditorKeuze(index); });

    m_view.SetHost(this);
}

CViewWidget::~CViewWidget() {
    // The editor dies with the base classes, after this part: what it
    // signals or filters then must not reach this object or the view.
    m_editor->lineEdit()->removeEventFilter(this);
    m_editor->lineEdit()->disconnect(this);
    m_editor->disconnect(this);
    // Another widget may have become the view's host since; its registration has to stay.
    if (m_view.GetHost() == this) m_view.SetHost(nullptr);
}

CToets CViewWidget::Toets(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return CToets::Enter;
        case Qt::Key_Up:
            return CToets::Omhoog;
        case Qt::Key_Down:
            return CToets::Omlaag;
        case Qt::Key_Left:
            return CToets::Links;
        case Qt::Key_Right:
            return CToets::Rechts;
        case Qt::Key_Escape:
            return CToets::Escape;
        case Qt::Key_Backspace:
            return CToets::Backspace;
        case Qt::Key_Delete:
            return CToets::Delete;
        default:
            return CToets::Anders;
    }
}

// The shift puts the rectangle's corner at pixel 0,0: with r.left 100, something drawn at x 130
// lands at 30. The scroll position plays no part, and one logical unit is one image pixel.
QImage CViewWidget::Render(const QRect& r) {
    QImage beeld(r.size(), QImage::Format_RGB32);
    beeld.fill(Qt::white);
    QPainter painter(&beeld);
    painter.translate(-r.left(), -r.top());
    QtCanvas dc(painter);
    m_view.OnDraw(dc);
    return beeld;
}

// The buffer is in device pixels: a viewport of 800 x 600 at ratio 1.5 needs 1200 x 900. It is
// made anew only when that size changes. Just the event's region is drawn and copied; the rest of
// the buffer may hold older or uninitialised pixels.
void CViewWidget::paintEvent(QPaintEvent* event) {
    const qreal dpr = viewport()->devicePixelRatioF();
    const QSize grootte = viewport()->size() * dpr;
    if (m_buffer.size() != grootte) {
        m_buffer = QImage(grootte, QImage::Format_RGB32);
        m_buffer.setDevicePixelRatio(dpr);
    }
    {
        // This painter must end before the buffer is used as a source below, hence the inner
        // block.
        QPainter painter(&m_buffer);
        // The region is in viewport coordinates, so the clip has to be set before the shift to
        // logical ones.
        painter.setClipRegion(event->region());
        const Point scroll = GetScrollPosition();
        painter.translate(-scroll.x, -scroll.y);
        QtCanvas dc(painter);
        m_view.OnDraw(dc);
    }
    QPainter scherm(viewport());
    // The target rectangle is in widget units, the source in buffer pixels: at ratio 1.5, left 10
    // and width 20 read from 15 over 30.
    for (const QRect& r : event->region())
        scherm.drawImage(QRectF(r), m_buffer,
                         QRectF(r.left() * dpr, r.top() * dpr, r.width() * dpr, r.height() * dpr));
}

void CViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    ZetScrollBalken();
}

// The editor is moved by hand, from the new bar values, so the distances Qt passes are not needed.
void CViewWidget::scrollContentsBy(int, int) {
    PlaatsEditor();
    viewport()->update();
}

// Runs after a change of either the viewport or the total size. A bar that appears or goes changes
// the viewport, and the resize event then leads here again.
void CViewWidget::ZetScrollBalken() {
    const QSize zicht = viewport()->size();
    horizontalScrollBar()->setPageStep(zicht.width());
    verticalScrollBar()->setPageStep(zicht.height());
    // The largest position shows the last part exactly: total 1000 in a view of 600 gives 0..400.
    // A total of 400 would give -200, so it becomes 0 and nothing scrolls.
    horizontalScrollBar()->setRange(0, std::max(0, m_totaal.cx - zicht.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_totaal.cy - zicht.height()));
}

void CViewWidget::Invalidate(const Rect& r) {
    const Point scroll = GetScrollPosition();
    // From logical to viewport coordinates: left 500 at scroll 300 is 200. Qt collects these
    // requests and paints later, not within this call.
    viewport()->update(QRect(r.left - scroll.x, r.top - scroll.y, r.Width(), r.Height()));
}

void CViewWidget::InvalidateAll() {
    viewport()->update();
}

void CViewWidget::SetScrollSizes(Size totaal) {
    m_totaal = totaal;
    ZetScrollBalken();
}

Point CViewWidget::GetScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The bars clamp to their range, so when the total grows, SetScrollSizes has to come before a
// position in the new part.
void CViewWidget::SetScrollPosition(Point p) {
    horizontalScrollBar()->setValue(p.x);
    verticalScrollBar()->setValue(p.y);
}

Size CViewWidget::GetClientSize() const {
    return {viewport()->width(), viewport()->height()};
}

void CViewWidget::PlaatsEditor() {
    const Point scroll = GetScrollPosition();
    m_editor->setGeometry(m_editorRect.left - scroll.x, m_editorRect.top - scroll.y,
                          m_editorRect.Width(), m_editorRect.Height());
}

// The order matters: rectangle and contents first, then place, show and focus. Selecting the whole
// text comes last, so that typing replaces it.
void CViewWidget::ShowCelEditor(const CCelEditorBeeld& beeld) {
    m_editorRect = beeld.rect;
    m_editor->setFont(beeld.font ? QtCanvas::ToQFont(*beeld.font) : font());
    {
        // Filling the list selects its first item; none of it is the planner's.
        const QSignalBlocker blok(m_editor);
        m_editor->clear();
        if (beeld.lijst)
            for (const std::string& item : beeld.items) m_editor->addItem(NaarQt(item));
        // Index -1 drops the selected first item and also empties the edit field, so the cell's
        // text must be set after it.
        m_editor->setCurrentIndex(-1);
        m_editor->setEditText(NaarQt(beeld.tekst));
    }
    // Flat in the cell; a plain field has no arrow for a list.
    QString stijl = QStringLiteral(
        "QComboBox { border: 1px solid palette(highlight); padding: 0px 1px; margin: 0px;"
        " background: palette(base); }");
    if (!beeld.lijst)
        stijl += QStringLiteral(
            " QComboBox::drop-down { width: 0px; border: 0px; }"
            " QComboBox::down-arrow { image: none; width: 0px; }");
    m_editor->setStyleSheet(stijl);
    PlaatsEditor();
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
    m_editor->lineEdit()->selectAll();
}

void CViewWidget::HideCelEditor() {
    // Asked before hiding, because a hidden widget loses the focus. Only when the editor had it
    // does the focus return to this widget; otherwise it would be taken from elsewhere.
    const bool focus = m_editor->hasFocus() || m_editor->lineEdit()->hasFocus();
    m_editor->hidePopup();
    m_editor->hide();
    if (focus) setFocus();
}

std::string CViewWidget::GetCelEditorTekst() const {
    return VanQt(m_editor->currentText());
}

void CViewWidget::SetCelEditorTekst(const std::string& tekst) {
    const QSignalBlocker blok(m_editor);
    m_editor->setEditText(NaarQt(tekst));
}

// The end is one past the last selected character: three characters selected from position 2 give
// 2 and 5. Without a selection both are the cursor position.
void CViewWidget::GetCelEditorSelectie(int& start, int& eind) const {
    const QLineEdit* regel = m_editor->lineEdit();
    if (regel->hasSelectedText()) {
        start = regel->selectionStart();
        eind = start + static_cast<int>(regel->selectedText().size());
    } else {
        start = eind = regel->cursorPosition();
    }
}

void CViewWidget::StartTimer(int id, int milliseconden) {
    // A running timer with this id is ended first; overwriting its entry would leave the Qt timer
    // running with no way to stop it.
    StopTimer(id);
    m_timers[id] = startTimer(milliseconden);
}

void CViewWidget::StopTimer(int id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) return;
    killTimer(it->second);
    m_timers.erase(it);
}

void CViewWidget::timerEvent(QTimerEvent* event) {
    // The map is keyed by the view's id, so Qt's id is searched for. OnTimer may start or stop
    // timers and so change the map, which is why the loop ends right after the call.
    for (const auto& [id, qtId] : m_timers) {
        if (qtId != event->timerId()) continue;
        m_view.OnTimer(id);
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

// The fraction is dropped before the scroll is added: x 10.7 at scroll 300 becomes 310.
Point CViewWidget::Logisch(const QMouseEvent* event) const {
    const Point scroll = GetScrollPosition();
    return {static_cast<int>(event->position().x()) + scroll.x,
            static_cast<int>(event->position().y()) + scroll.y};
}

void CViewWidget::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const Point p = Logisch(event);
    // Passed on before the button call, so that the view knows the state of Shift and Ctrl when it
    // handles the click.
    m_view.SetShiftOfCtrl(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    // The viewport grabs the mouse while a button is held, so a drag goes
    // on outside the window.
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonDown(p);
    else if (event->button() == Qt::RightButton)
        m_view.OnRButtonDown(p);
    else
        QAbstractScrollArea::mousePressEvent(event);
}

// Qt sends this event in place of the second press. For other buttons it is treated as a press, so
// two quick right clicks both count.
void CViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_view.OnLButtonDblClk(Logisch(event));
    else
        mousePressEvent(event);
}

void CViewWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move has no button of its own; buttons() gives those held down.
    m_view.OnMouseMove(Logisch(event), event->buttons() & Qt::LeftButton,
                       event->buttons() & Qt::RightButton);
}

void CViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_view.OnLButtonUp(Logisch(event));
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CViewWidget::keyPressEvent(QKeyEvent* event) {
    if (m_view.OnKeyDown(Toets(event->key()))) return;
    // Keys the view leaves get the scroll area's own handling, such as scrolling with the arrows.
    QAbstractScrollArea::keyPressEvent(event);
}

bool CViewWidget::EditorToets(QKeyEvent* event) {
    // The view sees every key first, as the editor's parent did.
    return m_view.OnKeyDown(Toets(event->key()));
}

bool CViewWidget::eventFilter(QObject* object, QEvent* event) {
    // The line edit has the focus; keys it leaves reach the combo box after it.
    if (object == m_editor->lineEdit()) {
        if (event->type() == QEvent::KeyPress && EditorToets(static_cast<QKeyEvent*>(event)))
            return true;
        // A right click on the editor only beeps.
        if (event->type() == QEvent::ContextMenu) {
            QApplication::beep();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(object, event);
}
