/*
 * Picks numbered file names, either the first one free in ascending order or a random one of a
 * hundred, and tells whether a file is in use.
 */
#include "UGnLibre.h"

#include "runtime/Files.h"

#include <QRandomGenerator>

#include <numeric>

namespace {

// 7 becomes 007; numbers above 999 are not cut.
QString threeDigits(int number)
{
    return QString::number(number).rightJustified(3, u'0');
}

} // namespace

QString TDtmGnLibre::GenerarSecuenciaArchivo(const QString &pStFileName, bool pBoUseExist) const
{
    const qsizetype dot = pStFileName.lastIndexOf(u'.');
    // A dot in a folder's name is no extension, and then the number goes at the end. Otherwise it
    // goes before the dot: list.txt gives list_001.txt.
    const qsizetype extension = dot >= fileNameStart(pStFileName) ? dot : pStFileName.size();
    for (int number = 1; number <= std::numeric_limits<qint16>::max(); ++number) {
        const QString candidate = QString(pStFileName).insert(extension, u'_' + threeDigits(number));
        // With `pBoUseExist` an existing file will do, provided nobody holds it open.
        if (!(pBoUseExist ? ArchivoenUso(candidate) : fileExists(candidate)))
            return candidate;
    }
    throw EInOutError("No queda un número libre para el archivo " + pStFileName + ".");
}

void TDtmGnLibre::GenerarSecuenciaArchivo(const QString &pStFileName, const QString &pStFileExt,
                                          QString &pStArchivoError) const
{
    std::array<int, 100> numbers{};
    std::iota(numbers.begin(), numbers.end(), 0);
    // In random order, so that processes starting together seldom try the same name first.
    std::shuffle(numbers.begin(), numbers.end(), *QRandomGenerator::global());
    for (const int number : numbers) {
        const QString candidate = pStFileName + threeDigits(number) + u'.' + pStFileExt;
        if (!ArchivoenUso(candidate)) {
            pStArchivoError = candidate;
            return;
        }
    }
    throw EInOutError("Todos los archivos " + pStFileName + "0??." + pStFileExt + " están en uso.");
}

bool TDtmGnLibre::ArchivoenUso(const QString &pStFileName) const
{
    // A missing file counts as free, and nothing is reserved by asking.
    return fileExists(pStFileName) && !canOpenExclusively(pStFileName);
}
