#include "res/Pictures.h"

#include "res/resource.h"

namespace {

struct SResPicture {
    int nID;
    const char* pszPath;
};

// The first entry of a number is its bitmap; all of them make its icon.
constexpr SResPicture kPictures[] = {
    {IDR_MAINFRAME, ":/res/mainframe-32.png"},
    {IDR_MAINFRAME, ":/res/mainframe-16.png"},
    {IDR_MAINFRAME, ":/res/mainframe-48.png"},
    {IDR_MAINFRAME, ":/res/mainframe-64.png"},
    {IDR_MAINFRAME, ":/res/mainframe-128.png"},
    {IDR_MAINFRAME, ":/res/mainframe-256.png"},
    // The clock shown in the window is the application icon's 32-pixel image.
    {IDI_CLOCK, ":/res/mainframe-32.png"},
    {IDB_ABOUT_PICTURE, ":/res/about-picture.png"},
    {IDB_ABOUT_STATIC, ":/res/about-static.png"},
};

} // namespace

// The pictures are compiled into this static library; register them once,
// before the first look-up, since nothing else refers to them.
static void RegisterPictures()
{
    [[maybe_unused]] static const bool bRegistered = [] {
        Q_INIT_RESOURCE(Pictures);
        return true;
    }();
}

QPixmap LoadResBitmap(int nID)
{
    RegisterPictures();
    for (const SResPicture& picture : kPictures) {
        if (picture.nID == nID)
            return QPixmap(QString::fromLatin1(picture.pszPath));
    }
    return {};
}

QIcon LoadResIcon(int nID)
{
    RegisterPictures();
    QIcon icon;
    for (const SResPicture& picture : kPictures) {
        if (picture.nID == nID)
            icon.addFile(QString::fromLatin1(picture.pszPath));
    }
    return icon;
}
