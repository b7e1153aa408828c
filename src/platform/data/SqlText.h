#pragma once

#include "data/Identifier.h"

#include <vector>

/// The names of the ":NAME" markers, one for each place. Quoted text and comments hold no markers.
std::vector<Identifier> parameterNames(QStringView sql);

/// The statement with a "?" for each marker.
QString withPositionalMarkers(QStringView sql);

/// The text between "{IF DRIVER}" and "{fi}" stays only for the driver of that name.
QString resolveConditionals(const QString &sql, const QString &driverName);

/// The statement with each call of `function` made a call of `substitute`. Quoted text holds no calls.
QString withCallsRenamed(QStringView sql, QStringView function, QStringView substitute);

/// Whether the database keeps the statement's expressions, as those of an index, a view or a trigger.
bool definesSchema(QStringView sql);

/// Letters, digits and underscores, not beginning with a digit: a name that is safe in a statement.
bool isPlainIdentifier(QStringView name);

/// A column that a condition compares with a marker, as in "AND UPPER(RTRIM(COLUMN)) = UPPER(:MARKER)".
struct Comparison
{
    std::size_t place;   ///< The marker's, among those of the statement.
    qsizetype columnEnd; ///< The position after the column's name.
    qsizetype markerEnd;
};
std::vector<Comparison> findComparisons(QStringView sql);

enum class TransactionControl { None, Begins, Ends };
TransactionControl transactionControlOf(QStringView sql);
