#include "ExtraParameters.h"

#include "Ugnproce.h"
#include "runtime/Text.h"

namespace {

/// Takes the next item off the front of `rest`. Nothing is copied, so a text of any length takes one pass.
QStringView takeItem(QStringView &rest)
{
    const auto *stop = std::find_if(rest.begin(), rest.end(), [](QChar c) { return c == u' ' || c == u'"'; });
    if (stop == rest.end() || *stop == u' ') {
        const QStringView word(rest.begin(), stop);
        rest = rest.sliced(word.size());
        return word;
    }

    // The first character is taken for the opening quote. One that is never closed gives an empty item.
    rest = rest.sliced(1);
    const qsizetype closing = rest.indexOf(u'"');
    const QStringView phrase = rest.first(std::max<qsizetype>(closing, 0));
    rest = rest.sliced(closing + 1);
    return phrase;
}

} // namespace

void ProcesarParametros(QString &text)
{
    QStringList items;
    QString firstCondition;
    for (QStringView rest = text; !isBlank(rest); rest = trimView(rest)) {
        const QStringView item = trimView(takeItem(rest));
        if (!item.startsWith(u"AND", Qt::CaseInsensitive))
            items << item.toString();
        else if (firstCondition.isEmpty())
            firstCondition = item.toString();
    }
    gSlParams = items;
    text = firstCondition;
}
