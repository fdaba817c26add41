#pragma once
// What a view controller asks of the widget that shows it. The controller
// decides what to draw and how clicks, keys and timers change things; the
// widget, which implements this, does what only a window can. Coordinates
// are the view's logical ones, scrolled: (0, 0) is the top left of what the
// view draws, not of the visible part.

#include <string>
#include <vector>

#include "platform/Canvas.h"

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

    // The in-place cell editor over r, holding text (Windows-1252): an edit
    // field with a drop-down list of the items, a plain edit field when
    // there are none. Showing it again moves it. The widget hands every
    // change of its text, typed or chosen, to the controller.
    virtual void ShowCelEditor(const Rect& r, const std::vector<std::string>& items,
                               const std::string& text) = 0;
    virtual void HideCelEditor() = 0;

    // A repeating timer; starting a running id again restarts it with the
    // new interval. The widget calls the controller with the id.
    virtual void StartTimer(int id, int milliseconden) = 0;
    virtual void StopTimer(int id) = 0;
};
