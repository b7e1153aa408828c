/*
 * Holds the program's entry point and the helpers that tests share: readable printing of values in
 * failures, file access, and a clerk who answers dialogs. The clerk keeps the text of each message
 * box and accepts it, so that a modal box does not block a test.
 */
#include "Support.h"

#include "runtime/FormatSettings.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << "{\n\"" << texts.join("\"\n\"").toStdString() << "\"}";
}

void PrintTo(const Variant &value, std::ostream *out)
{
    *out << "kind " << static_cast<int>(value.kind()) << ' ';
    // The kind is printed too, so that values with the same text can be told apart.
    if (value.kind() == Variant::Kind::Array)
        *out << PrintToString(value.toArray());
    else
        PrintTo(value.toString(), out);
}

void PrintTo(TDateTime moment, std::ostream *out)
{
    *out << QString::number(moment.days(), 'f', 9).toStdString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

Clerk::Clerk()
    : m_watcher([this](QDialog &dialog) {
          const auto *box = qobject_cast<QMessageBox *>(&dialog);
          // Other dialogs are left to the handler that the test sets.
          if (!box)
              return onDialog(dialog);
          EXPECT_EQ(box->textFormat(), Qt::PlainText);
          m_messages << box->text();
          dialog.accept();
      })
{}

int main(int argc, char *argv[])
{
    // The same on every machine, and for every program that a test starts: no display, no locale, no printer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("CUPS_SERVER", "/nonexistent");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    formatSettings() = {};

    InitGoogleMock(&argc, argv);
    const QApplication qt(argc, argv);
    return RUN_ALL_TESTS();
}
