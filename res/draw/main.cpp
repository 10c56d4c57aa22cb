// Draws every picture of the program into the folder given as the only
// argument (the res folder); the results are kept in the repository.

#include "ClockIcon.h"
#include "FileIcon.h"
#include "MakerPicture.h"
#include "MakerRemark.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

namespace {

// Makes the file's folder first, since QImage::save creates none, and skips the save when that
// fails. The image format follows from the file's suffix.
bool Save(const QImage& image, const QDir& dir, const QString& strPath)
{
    const QString strFile = dir.filePath(strPath);
    if (!QDir().mkpath(QFileInfo(strFile).path()) || !image.save(strFile)) {
        QTextStream(stderr) << "cannot write " << strFile << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: dozemark_draw <res folder>\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool bOk = true;
    for (int nSize : {16, 32, 48, 64, 128, 256}) {
        // Both %1 take the same number: 16 gives icons/hicolor/16x16/.
        const QString strFolder = QStringLiteral("icons/hicolor/%1x%1/").arg(nSize);
        // With &= the call is made even when bOk is already false, so one failed file doesn't keep
        // the others from being written.
        bOk &= Save(DrawClockIcon(nSize), dir, strFolder + "apps/dozemark.png");
        bOk &= Save(DrawFileIcon(nSize), dir, strFolder + "mimetypes/application-x-dozemark.png");
    }
    bOk &= Save(DrawMakerPicture(), dir, "pictures/about-picture.png");
    bOk &= Save(DrawMakerRemark(), dir, "pictures/about-static.png");
    // 1 means at least one picture wasn't written; a wrong argument count gave 2 above.
    return bOk ? 0 : 1;
}
