#pragma once
// What a view controller asks of the widget that shows it. The controller
// decides what to draw and how clicks, keys and timers change things; the
// widget, which implements this, does what only a window can. Coordinates
// are the view's logical ones, scrolled: (0, 0) is the top left of what the
// view draws, not of the visible part.

#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

// The in-place cell editor as the controller wants it shown.
struct CCelEditorBeeld {
    // Over the cell, in the view's logical coordinates; with a list, wider
    // than the cell so that the names fit.
    Rect rect;
    // With a list: an edit field with a drop-down list of these items. The
    // list's own height (lijstHoogte) is what a toolkit without a popup
    // would add below the field.
    bool lijst = false;
    std::vector<std::string> items;
    int lijstHoogte = 0;
    std::string tekst;  // Windows-1252
    // The document's display font; none: the widget's own.
    std::optional<Font> font;
};

class CViewHost {
  public:
    virtual ~CViewHost() = default;

    // Paints r, or everything, again at the next paint; never at once.
    virtual void Invalidate(const Rect& r) = 0;
    virtual void InvalidateAll() = 0;

    // The size of what the view draws; the widget scrolls over it.
    virtual void SetScrollSizes(Size totaal) = 0;
    // The view's point shown at the top left of the window.
    virtual Point GetScrollPosition() const = 0;
    virtual void SetScrollPosition(Point p) = 0;
    // The visible part of the window, in pixels.
    virtual Size GetClientSize() const = 0;

    // Shows the editor (moving it when it shows already), gives it the focus
    // and selects its whole text. The widget hands every change of the text
    // by the planner, typed or chosen from the list, to the controller
    // (CDruvView::OnEditorGewijzigd, OnEditorKeuze), and the navigation keys
    // to CDruvView::OnKeyDown before the editor sees them.
    virtual void ShowCelEditor(const CCelEditorBeeld& beeld) = 0;
    virtual void HideCelEditor() = 0;
    // The editor's text (Windows-1252) and its selection in characters;
    // start == end is the caret without a selection.
    virtual std::string GetCelEditorTekst() const = 0;
    virtual void SetCelEditorTekst(const std::string& tekst) = 0;
    virtual void GetCelEditorSelectie(int& start, int& eind) const = 0;

    // A repeating timer; starting a running id again restarts it with the
    // new interval. The widget calls the controller with the id.
    virtual void StartTimer(int id, int milliseconden) = 0;
    virtual void StopTimer(int id) = 0;
};
