#pragma once
// Which form edits which dialog data. The user interface holds one register
// and runs the form registered under the data's Name(); RegisterAllDialogs
// (Dialogen.h) fills it with this folder's forms at program start.

#include <functional>
#include <map>
#include <string>

#include "platform/UserInterface.h"

class QWidget;

class CDialogRegister {
  public:
    // Runs a dialog's form on its data in place; true when the planner
    // pressed OK.
    using DialogForm = std::function<bool(DialogData& data, QWidget* parent)>;

    // A second form under the same name replaces the first.
    void Register(const std::string& name, DialogForm form);
    // The form of the data's Name() over parent; data without a form counts
    // as cancelled.
    bool Run(DialogData& data, QWidget* parent) const;

  private:
    std::map<std::string, DialogForm> m_forms;
};
