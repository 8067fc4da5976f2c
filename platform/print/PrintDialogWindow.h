#pragma once
// Inside the printing service: the window of the print dialog (PrintDialog.h),
// in which the user picks a printer, the number of copies and collation.
// Under the printer it says where the printer puts what it prints, as a
// print dialog does: for the built-in printer, the folder that its files go
// to; for a printer of the machine, the location that the printer gives.

#include "platform/print/Printers.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace platform::print::detail {

class PrintDialogWindow final : public QDialog {
public:
    // Offers the printers, the machine's default printer chosen.
    PrintDialogWindow(const std::vector<std::string>& printerNames, bool collate, QWidget* owner);

    std::string printerName() const;
    int copies() const;
    bool collate() const;

private:
    void showWhere();

    BuiltInPrinterSettings m_builtIn;
    QComboBox* m_printer;
    QLabel* m_where;
    QSpinBox* m_copies;
    QCheckBox* m_collate;
};

}  // namespace platform::print::detail
