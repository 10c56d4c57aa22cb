#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures by resource number (res/resource.h). Both need a
// QGuiApplication.

// The picture of IDB_ABOUT_PICTURE, IDB_ABOUT_STATIC, IDI_CLOCK, or the
// 32-pixel image of IDR_MAINFRAME; a null pixmap for any other number.
QPixmap LoadResBitmap(int nID);

// The icon of IDR_MAINFRAME with all its sizes (16 to 256 pixels), or of
// any picture above; a null icon for any other number.
QIcon LoadResIcon(int nID);
