/*
 * Copies text between QString and the raw layouts that a host and a module exchange. Wide strings
 * are allocated and freed here as whole blocks, while a runtime string stays its owner's and is
 * only counted.
 */
#include "runtime/HostStrings.h"

#include "runtime/Numbers.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using ByteLength = quint32;
// The prefix is measured in UTF-16 units: 4 bytes take the room of 2 characters.
constexpr qsizetype prefixCharacters = sizeof(ByteLength) / sizeof(char16_t);

} // namespace

QString fromUtf16Pointer(const char16_t *text)
{
    return QStringView(text).toString();
}

char16_t *allocWideString(QStringView text)
{
    const auto length = narrow<ByteLength>(text.size() * sizeof(char16_t));
    // calloc zeroes the block, so the extra character is already the terminating NUL.
    auto *block = static_cast<char16_t *>(std::calloc(prefixCharacters + text.size() + 1, sizeof(char16_t)));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, &length, sizeof length);
    std::copy_n(text.utf16(), text.size(), block + prefixCharacters);
    return block + prefixCharacters;
}

void freeWideString(char16_t *text)
{
    if (text)
        std::free(text - prefixCharacters);
}

QString fromWideString(const char16_t *text)
{
    if (!text)
        return {};
    ByteLength length = 0;
    std::memcpy(&length, text - prefixCharacters, sizeof length);
    return QStringView(text, length / sizeof(char16_t)).toString();
}

RuntimeStringReference::RuntimeStringReference(char16_t *text) : m_text(text)
{
    count(+1);
}

RuntimeStringReference::~RuntimeStringReference()
{
    count(-1);
}

QString RuntimeStringReference::toString() const
{
    return m_text ? QStringView(m_text, header().length).toString() : QString();
}

void RuntimeStringReference::count(int change)
{
    // The null test must come first, since header() refers to the memory just before the text.
    if (m_text && header().referenceCount >= 0)
        header().referenceCount += change;
}

RuntimeStringHeader &RuntimeStringReference::header() const
{
    return reinterpret_cast<RuntimeStringHeader *>(m_text)[-1];
}
