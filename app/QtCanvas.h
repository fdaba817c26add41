#pragma once
// Canvas over a QPainter: the views, grids and panels draw on the screen, a
// print preview or a printer through this. It keeps Canvas's pixel rules
// (end points excluded, frames inside, fills exact), which QPainter's own
// lines and outlines do not, so lines and frames are filled as rectangles.
// Windows-1252 becomes Unicode here, at the edge. While the canvas lives the
// painter's mapping and clip change only through it.

#include <QPainter>
#include <vector>

#include "platform/Canvas.h"

class QtCanvas : public Canvas {
  public:
    // painter must be active and outlive the canvas. Its coordinates as handed
    // over are the canvas's logical ones; its state is put back at the end.
    explicit QtCanvas(QPainter& painter, bool printing = false);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    static QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }
    static QFont ToQFont(const Font& font);
    // The Qt alignment and text flags of the TextFormat flags.
    static int ToQtFlags(unsigned format);

    bool IsPrinting() const override { return m_printing; }
    Rect GetClipBox() const override;
    void Save() override;
    void Restore() override;
    void Translate(int dx, int dy) override;
    void Scale(double sx, double sy) override;
    void FillRect(const Rect& r, Color c) override;
    void FrameRect(const Rect& r, Color c) override;
    Pen SetPen(const Pen& pen) override;
    Pen GetPen() const override { return m_state.pen; }
    void MoveTo(Point p) override { m_pos = p; }
    void LineTo(Point p) override;
    Color SetTextColor(Color c) override;
    Color GetTextColor() const override { return m_state.textColor; }
    Color SetBkColor(Color c) override;
    BkMode SetBkMode(BkMode mode) override;
    Font SetFont(const Font& font) override;
    Font GetFont() const override { return m_state.font; }
    Size GetTextExtent(std::string_view text) const override;
    int DrawText(std::string_view text, const Rect& r, unsigned format) override;

  private:
    // What Save keeps besides the painter's own state (font and mapping).
    struct State {
        Pen pen;
        Color textColor = kBlack;
        Color bkColor = kWhite;
        BkMode bkMode = BkMode::Opaque;
        Font font;
    };

    Rect BerekenClipBox() const;
    void Fill(int left, int top, int width, int height, const QColor& colour);
    // A horizontal or vertical line of dikte units across, at least one
    // device pixel.
    void FillLijn(int left, int top, int lengte, int dikte, bool horizontaal, const QColor& colour);
    double LijnDikte(int dikte, bool horizontaal) const;

    QPainter& m_painter;
    bool m_printing;
    Point m_pos;
    State m_state;
    std::vector<State> m_saved;
    mutable Rect m_clip;
    mutable bool m_clipGeldig = false;
};
