/*
 * Turns the XML text into a row set in one forward pass. The reader keeps the path of open
 * elements and compares it at each start tag with that of a field and that of a row. Fields
 * collect the columns, and rows then pick their attributes by those columns, which is why a field
 * after the first kept row is refused.
 */
#include "data/DataPacket.h"

#include "runtime/Text.h"

#include <QXmlStreamReader>

namespace {

bool isText(const QXmlStreamAttributes &field)
{
    const QStringView type = field.value("fieldtype");
    return type.startsWith(u"string")
           || (type == u"bin.hex" && field.value("SUBTYPE").endsWith(u"Text", Qt::CaseInsensitive));
}

/// A packet with a change log also carries deleted rows, and changed rows as they were before.
bool isCurrent(const QXmlStreamAttributes &row)
{
    constexpr int superseded = 1;
    constexpr int deleted = 2;
    // Either bit drops the row: 4 & 3 is 0 and stays, 6 & 3 is 2 and goes. A missing attribute
    // reads as 0, so rows without a state are kept.
    return (row.value("RowState").toInt() & (superseded | deleted)) == 0;
}

class PacketReader
{
public:
    explicit PacketReader(const QString &packet) : m_xml(packet) {}

    RowSet read()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // No packet has a DTD, and its entities could swell a few bytes into gigabytes.
            if (m_xml.isDTD())
                m_xml.raiseError("No se admite una DTD.");
            else if (m_xml.isStartElement())
                enter();
            else if (m_xml.isEndElement())
                m_path.removeLast();
        }
        // An error that was raised above also makes atEnd true, so every refusal leaves the loop
        // and comes out here.
        if (m_xml.hasError())
            throw EDatabaseError("El paquete de datos no es válido: " + m_xml.errorString());
        return {makeColumns(std::move(m_columns)), std::move(m_rows)};
    }

private:
    void enter()
    {
        static const QStringList fieldPath{"DATAPACKET", "METADATA", "FIELDS", "FIELD"};
        static const QStringList rowPath{"DATAPACKET", "ROWDATA", "ROW"};

        m_path << m_xml.name().toString();
        if (m_path.first() != rowPath.first())
            m_xml.raiseError("Se esperaba DATAPACKET.");
        else if (m_path == fieldPath && !m_rows.empty())
            m_xml.raiseError("Los campos deben preceder a las filas.");
        else if (m_path == fieldPath && isText(m_xml.attributes()))
            addColumn(m_xml.attributes());
        else if (m_path == rowPath && isCurrent(m_xml.attributes()))
            addRow(m_xml.attributes());
    }

    void addColumn(const QXmlStreamAttributes &field)
    {
        // Both lists grow together, so that value n of a row belongs to column n.
        m_attributes << field.value("attrname").toString();
        const QString name = field.value("fieldname").toString();
        m_columns.push_back({name.isEmpty() ? m_attributes.last() : name, FieldType::Memo});
    }

    void addRow(const QXmlStreamAttributes &values)
    {
        Row &row = m_rows.emplace_back();
        // An absent attribute becomes null, while one that is present but empty stays an empty
        // text.
        for (const QString &attribute : std::as_const(m_attributes))
            row.push_back(values.hasAttribute(attribute) ? Variant(values.value(attribute).toString())
                                                         : Null);
    }

    QXmlStreamReader m_xml;
    QStringList m_path;
    QStringList m_attributes;
    FieldDefs m_columns;
    std::vector<Row> m_rows;
};

} // namespace

RowSet readDataPacket(const QString &packet)
{
    return PacketReader(packet).read();
}
