#pragma once

#include <QString>

// The three layouts in which text crosses the boundary between a host and a module. In each of them a
// null pointer is the empty text.

/// NUL-terminated UTF-16.
QString fromUtf16Pointer(const char16_t *text);

/// A wide string points at UTF-16 text whose length in bytes stands in the 32 bits before it.
/// Whoever receives one releases it with `freeWideString`.
char16_t *allocWideString(QStringView text);
void freeWideString(char16_t *text);
QString fromWideString(const char16_t *text);

/// What stands before the first character of a string of the runtime that host and module share.
struct RuntimeStringHeader
{
    quint16 codePage;
    quint16 characterSize;
    qint32 referenceCount; ///< Negative for a constant, which is not counted.
    qint32 length;
};

/// Holds a reference to a runtime string. Its owner holds another, so this one is never the last.
class RuntimeStringReference
{
public:
    explicit RuntimeStringReference(char16_t *text);
    ~RuntimeStringReference();
    Q_DISABLE_COPY_MOVE(RuntimeStringReference)

    QString toString() const;

private:
    void count(int change);
    RuntimeStringHeader &header() const;

    char16_t *m_text;
};
