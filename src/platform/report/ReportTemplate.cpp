/*
 * Finds an item of the template by name and returns it by reference, so that a caller can change
 * it in place.
 */
#include "report/ReportTemplate.h"

#include "runtime/Exception.h"

ReportItem &ReportTemplate::item(const QString &name)
{
    // This order decides between equal names: header, footer, then the details.
    std::vector<ReportBand *> bands{&header, &footer};
    for (ReportBand &detail : details)
        bands.push_back(&detail);

    for (ReportBand *band : bands) {
        for (ReportItem &candidate : band->items) {
            if (candidate.name == name)
                return candidate;
        }
    }
    throw Exception("El reporte no tiene el elemento " + name + ".");
}
