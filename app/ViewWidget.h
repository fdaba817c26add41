#pragma once
// The widget of one view: a scroll area whose viewport paints the view's
// controller through QtCanvas into an off-screen image and copies it at
// once, and which turns mouse, keys, timers and the in-place editor's
// changes into the controller's calls. Windows-1252 becomes Unicode here.
//
// The editor is an editable combo box over the cell. The navigation keys it
// receives go to the controller first; when the controller moved (or
// closed) the editor, the key stops there: the combo box would otherwise
// change its item on Up and Down and so commit a list item into the cell
// just moved to.

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QImage>
#include <map>
#include <string>

#include "views/DruvView.h"
#include "views/ViewHost.h"

class QKeyEvent;

class CViewWidget : public QAbstractScrollArea, public CViewHost {
    Q_OBJECT
  public:
    // The view outlives the widget; it is given this widget as its host.
    explicit CViewWidget(CDruvView& view, QWidget* parent = nullptr);
    ~CViewWidget() override;

    CDruvView& GetView() const { return m_view; }
    QComboBox* Editor() const { return m_editor; }
    // The view's key for a Qt key, CToets::Anders for the others.
    static CToets Toets(int qtKey);

    // The view's picture of the logical rectangle r, as the viewport paints
    // it (the editor not included).
    QImage Render(const QRect& r);

    void Invalidate(const Rect& r) override;
    void InvalidateAll() override;
    void SetScrollSizes(Size totaal) override;
    Point GetScrollPosition() const override;
    void SetScrollPosition(Point p) override;
    Size GetClientSize() const override;
    void ShowCelEditor(const CCelEditorBeeld& beeld) override;
    void HideCelEditor() override;
    std::string GetCelEditorTekst() const override;
    void SetCelEditorTekst(const std::string& tekst) override;
    void GetCelEditorSelectie(int& start, int& eind) const override;
    void StartTimer(int id, int milliseconden) override;
    void StopTimer(int id) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void ZetScrollBalken();
    void PlaatsEditor();
    // A key for the editor: true when the controller took it.
    bool EditorToets(QKeyEvent* event);
    // The event's point in the view's logical coordinates.
    Point Logisch(const QMouseEvent* event) const;

    CDruvView& m_view;
    Size m_totaal;
    QImage m_buffer;
    QComboBox* m_editor;
    Rect m_editorRect;            // logical
    std::map<int, int> m_timers;  // the view's id to Qt's
};
