#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstring>
#include <string>

/// The name of a field, a column or a parameter. It keeps its spelling, and compares without regard to
/// case. A settlement looks up some hundreds of names for each request, so short ones cost no allocation,
/// and nearly every comparison is decided by one word.
class Identifier
{
public:
    explicit Identifier(std::string name) : m_name(std::move(name))
    {
        constexpr quint64 caseBits = 0x2020'2020'2020'2020;
        std::memcpy(&m_head, m_name.data(), std::min(m_name.size(), sizeof m_head));
        m_head |= caseBits;
    }
    Identifier(const char *name) : Identifier(std::string(name)) {}
    Identifier(const QString &name) : Identifier(name.toStdString()) {}

    QString toString() const { return QString::fromStdString(m_name); }

    bool operator==(const Identifier &other) const
    {
        return m_head == other.m_head
               && (m_name == other.m_name || qstricmp(m_name.c_str(), other.m_name.c_str()) == 0);
    }

    friend std::size_t qHash(const Identifier &identifier, std::size_t seed = 0)
    {
        return qHash(identifier.m_head, seed);
    }

private:
    std::string m_name;
    quint64 m_head =
        0; ///< The first eight characters, which is all of a column's name, with their case blurred.
};
