#pragma once
// Registers the form of every dialog in this folder with the user interface,
// once at program start.

class QtUserInterface;

void RegisterAllDialogs(QtUserInterface& ui);
