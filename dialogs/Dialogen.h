#pragma once
// Registers the form of every dialog in this folder, once at program start.

class CDialogRegister;
class UserInterface;

// ui: where a form asks its own questions (the name of a new row, say).
void RegisterAllDialogs(CDialogRegister& dialogs, UserInterface& ui);
