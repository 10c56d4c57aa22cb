#pragma once

#include <windows.h>

class COpener;

// Shows the About box (template IDD_ABOUTBOX) modally over the owner: the
// version, the picture button and the links, each opened through the opener.
void ShowAboutBox(HINSTANCE hInstance, HWND hOwner, COpener& opener);
