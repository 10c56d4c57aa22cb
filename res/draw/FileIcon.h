#pragma once

#include <QImage>

// The icon of a schedule file: a page with a week of lines and the clock.
QImage DrawFileIcon(int nSize);
