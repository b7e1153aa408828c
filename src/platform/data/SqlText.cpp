/*
 * Reads SQL just closely enough to find markers, calls, conditions and transaction words, without
 * parsing its grammar. One scanner steps over quoted texts and comments as wholes; the marker
 * search, the tokens and the conditional blocks rest on it, and so agree on what is live text.
 * Markers and tokens are views into the caller's statement, whose positions serve to copy or cut
 * it, so that text must outlive them.
 */
#include "data/SqlText.h"

#include "runtime/Exception.h"
#include "runtime/Text.h"

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || isAsciiDigit(c);
}

/// The position after the quoted text or comment that begins at `at`, or else the next position.
qsizetype skip(QStringView sql, qsizetype at)
{
    const auto after = [&](qsizetype opening, QStringView closing) {
        // Text left unclosed runs to the end of the statement, so nothing after its opening is
        // taken for a marker.
        const qsizetype end = sql.indexOf(closing, at + opening);
        return end < 0 ? sql.size() : end + closing.size();
    };
    const QChar c = sql[at];
    const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
    // A doubled quote needs no case of its own: 'it''s' is passed as two quoted texts that touch.
    if (c == u'\'' || c == u'"')
        return after(1, sql.sliced(at, 1));
    if (c == u'-' && next == u'-')
        return after(2, u"\n");
    if (c == u'/' && next == u'*')
        return after(2, u"*/");
    // Both colons of a cast such as X::DATE are passed together; otherwise the second would begin
    // a marker named DATE.
    return at + (c == u':' && next == u':' ? 2 : 1);
}

/// Each marker's name, as a view into the statement.
std::vector<QStringView> findMarkers(QStringView sql)
{
    std::vector<QStringView> names;
    // Letters, most of any statement, come after every character that begins a marker, a quote or a comment.
    for (qsizetype at = 0; at<sql.size(); at = sql[at]> u':' ? at + 1 : skip(sql, at)) {
        if (sql[at] != u':')
            continue;
        const QStringView name(sql.begin() + at + 1,
                               std::find_if_not(sql.begin() + at + 1, sql.end(), isNameCharacter));
        // A colon with no name after it, as in ":=", is no marker.
        if (!name.isEmpty())
            names.push_back(name);
    }
    return names;
}

bool isAnyOf(QStringView word, std::initializer_list<QStringView> keywords)
{
    return std::any_of(keywords.begin(), keywords.end(), [word](QStringView k) { return sameText(word, k); });
}

bool isComparator(QChar c)
{
    return QStringView(u"<>=!").contains(c);
}

/// The statement's names, markers, comparators, quoted texts and other signs, without blanks and comments.
std::vector<QStringView> tokensOf(QStringView sql)
{
    // The dot keeps a qualified name such as T.CODE in one token.
    const auto isInName = [](QChar c) { return isNameCharacter(c) || c == u'.'; };
    std::vector<QStringView> tokens;
    for (const QChar *at = sql.begin(); at != sql.end();) {
        // The scanner gives the shortest token, at least one character, so the loop advances.
        // Comparators and names then grow from there: "<=" stays whole, and "::DATE" becomes one
        // token with its colons.
        const QChar *end = sql.begin() + skip(sql, at - sql.begin());
        if (isComparator(*at))
            end = std::find_if_not(end, sql.end(), isComparator);
        else if (isInName(*at) || *at == u':')
            end = std::find_if_not(end, sql.end(), isInName);
        const QStringView token(std::exchange(at, end), end);
        if (!isBlank(token) && !token.startsWith(u"--") && !token.startsWith(u"/*"))
            tokens.push_back(token);
    }
    return tokens;
}

} // namespace

std::vector<Identifier> parameterNames(QStringView sql)
{
    std::vector<Identifier> names;
    for (const QStringView name : findMarkers(sql))
        names.emplace_back(std::string(name.utf16(), name.utf16() + name.size())); // A marker is all ASCII.
    return names;
}

QString withPositionalMarkers(QStringView sql)
{
    QString positional;
    const QChar *copied = sql.begin();
    for (const QStringView name : findMarkers(sql)) {
        // The name's view begins after the colon, so the copy stops one character earlier to leave
        // the colon out.
        positional.append(QStringView(copied, name.begin() - 1)).append(u'?');
        copied = name.end();
    }
    return positional.append(QStringView(copied, sql.end()));
}

QString resolveConditionals(const QString &sql, const QString &driverName)
{
    if (!sql.contains(u'{'))
        return sql;

    constexpr QStringView opening = u"{IF ";
    constexpr QStringView closing = u"{fi}";
    QString resolved;
    for (qsizetype at = 0; at < sql.size();) {
        const QStringView rest = QStringView(sql).sliced(at);
        if (!rest.startsWith(opening, Qt::CaseInsensitive)) {
            // Quoted texts and comments are copied whole, so an "{IF " inside them opens no block.
            const qsizetype next = skip(sql, at);
            resolved += rest.first(next - at);
            at = next;
            continue;
        }
        const qsizetype body = rest.indexOf(u'}') + 1;
        // The first {fi} ends the block, so blocks do not nest. If no brace closes the opening,
        // body is 0 and no {fi} can be found either, which raises before body - 1 is used as a
        // length.
        const qsizetype end = rest.indexOf(closing, body, Qt::CaseInsensitive);
        if (end < 0)
            throw EDatabaseError("La sentencia tiene un {IF} sin su {fi}.");
        if (sameText(trimView(rest.first(body - 1).sliced(opening.size())), driverName))
            resolved += rest.sliced(body, end - body);
        // The end was found within rest, which begins at the block, hence the addition.
        at += end + closing.size();
    }
    return resolved;
}

QString withCallsRenamed(QStringView sql, QStringView function, QStringView substitute)
{
    const std::vector<QStringView> tokens = tokensOf(sql);
    QString renamed;
    const QChar *copied = sql.begin();
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        // Blanks and comments are not tokens, so "UPPER (X)" counts as a call too, while a column
        // of that name without a parenthesis is left alone.
        if (sameText(tokens[i], function) && tokens[i + 1] == u'(') {
            renamed.append(QStringView(copied, tokens[i].begin())).append(substitute);
            copied = tokens[i].end();
        }
    }
    return renamed.append(QStringView(copied, sql.end()));
}

bool definesSchema(QStringView sql)
{
    const std::vector<QStringView> words = tokensOf(sql);
    return !words.empty() && isAnyOf(words[0], {u"CREATE", u"ALTER"});
}

bool isPlainIdentifier(QStringView name)
{
    // Only ASCII letters pass, so AÑO is refused.
    return !name.isEmpty() && !isAsciiDigit(name.front())
           && std::all_of(name.begin(), name.end(), isNameCharacter);
}

std::vector<Comparison> findComparisons(QStringView sql)
{
    std::vector<QStringView> tokens = tokensOf(sql);
    // Without these, "AND UPPER(RTRIM(T.CODE)) = UPPER(:KEY)" shrinks to AND, T.CODE, =, :KEY, so
    // the column stands two tokens before the marker and the keyword three. The views still point
    // into the whole statement, which keeps the reported positions right.
    std::erase_if(tokens, [](QStringView t) {
        return isAnyOf(t, {u"(", u")", u"UPPER", u"LTRIM", u"RTRIM"});
    });

    std::vector<Comparison> comparisons;
    std::size_t place = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // A lone colon and a cast are no markers and must not be counted.
        if (tokens[i].size() < 2 || tokens[i][0] != u':' || tokens[i][1] == u':')
            continue;
        if (i >= 3 && isAnyOf(tokens[i - 3], {u"WHERE", u"AND", u"OR"}) && isComparator(tokens[i - 1][0]))
            comparisons.push_back({place, tokens[i - 2].end() - sql.begin(), tokens[i].end() - sql.begin()});
        // Markers outside a comparison count too, since place is a position among all of them.
        ++place;
    }
    return comparisons;
}

TransactionControl transactionControlOf(QStringView sql)
{
    std::vector<QStringView> words = tokensOf(sql);
    // Short statements are padded with empty words, so the tests below can read three; a bare
    // BEGIN matches the empty keyword.
    words.resize(3);
    // BEGIN may also open a block of statements, and a rollback to a savepoint ends nothing.
    if (isAnyOf(words[0], {u"BEGIN", u"START"})
        && isAnyOf(words[1], {u"", u";", u"TRAN", u"TRANSACTION", u"WORK", u"ISOLATION", u"READ"}))
        return TransactionControl::Begins;
    // ROLLBACK TO S has TO as its second word and ROLLBACK WORK TO S as its third. COMMIT AND
    // CHAIN opens the next transaction at once, so it does not count as an end, whereas COMMIT AND
    // NO CHAIN has NO in third place and does.
    if (isAnyOf(words[0], {u"COMMIT", u"END", u"ROLLBACK", u"ABORT"}) && !sameText(words[1], u"TO")
        && !isAnyOf(words[2], {u"TO", u"CHAIN"}))
        return TransactionControl::Ends;
    return TransactionControl::None;
}
