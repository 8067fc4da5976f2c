/*
 * Builds the dialog's form from a printer list, a location label, a copy count and a collate box,
 * with OK and Cancel wired to accept and reject. The accessors read the widgets, so they are meant
 * to be called after exec. A change of printer refreshes the location label through showWhere.
 */
#include "platform/print/PrintDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QSpinBox>

namespace platform::print::detail {

PrintDialogWindow::PrintDialogWindow(const std::vector<std::string>& printerNames, bool collate, QWidget* owner)
    : QDialog(owner),
      m_builtIn(builtInPrinterSettings()),
      m_printer(new QComboBox(this)),
      m_where(new QLabel(this)),
      m_copies(new QSpinBox(this)),
      m_collate(new QCheckBox(QStringLiteral("Collate"), this))
{
    setWindowTitle(QStringLiteral("Print"));
    m_printer->setObjectName(QStringLiteral("printer"));
    for (const std::string& name : printerNames)
        m_printer->addItem(QString::fromStdString(name));
    // A default name not in the list leaves the first printer selected.
    m_printer->setCurrentText(QString::fromStdString(defaultPrinterName()));
    m_where->setObjectName(QStringLiteral("where"));
    m_where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Copies start at 1, the range's minimum.
    m_copies->setRange(1, 999);
    m_collate->setChecked(collate);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the default is selected, so the label is filled by the explicit showWhere
    // call at the end.
    connect(m_printer, &QComboBox::currentTextChanged, this, [this] { showWhere(); });

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Printer:"), m_printer);
    layout->addRow(QStringLiteral("Where:"), m_where);
    layout->addRow(QStringLiteral("Copies:"), m_copies);
    layout->addRow(m_collate);
    layout->addRow(buttons);
    showWhere();
}

std::string PrintDialogWindow::printerName() const
{
    return m_printer->currentText().toStdString();
}

int PrintDialogWindow::copies() const
{
    return m_copies->value();
}

bool PrintDialogWindow::collate() const
{
    return m_collate->isChecked();
}

void PrintDialogWindow::showWhere()
{
    const QString printer = m_printer->currentText();
    // The built-in printer shows its folder with the platform's separators; any other printer
    // shows the location Qt reports for it.
    m_where->setText(printer.toStdString() == m_builtIn.name
                         ? QDir::toNativeSeparators(QString::fromStdString(m_builtIn.folder.string()))
                         : QPrinterInfo::printerInfo(printer).location());
}

}  // namespace platform::print::detail
