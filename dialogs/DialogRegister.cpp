/*
 * Keeps the forms in a map by name; Run uses find, so an unknown name adds no empty entry.
 */
#include "dialogs/DialogRegister.h"

#include <utility>

void CDialogRegister::Register(const std::string& name, DialogForm form) {
    m_forms[name] = std::move(form);
}

bool CDialogRegister::Run(DialogData& data, QWidget* parent) const {
    const auto it = m_forms.find(data.Name());
    if (it == m_forms.end()) return false;
    return it->second(data, parent);
}
