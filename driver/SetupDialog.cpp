/*
 * Builds the set-up dialog from two sides, audiometer and tympanometer, each with a model list
 * plus port, baud and bits/parity lists. All edits go to m_values, a working copy of the library's
 * settings. Each side remembers in `shown` which model's record its lists display: store writes
 * the lists back into that record, and fill reloads them from it. OK gathers both sides through
 * entered, then saves and checks the ports. At most one port set-up and one advanced set-up dialog
 * are open at a time.
 */
#include "driver/SetupDialog.h"

#include "driver/AdvancedSetupDialog.h"
#include "driver/ComboBoxes.h"
#include "driver/DialogButtons.h"
#include "driver/DialogPlacement.h"
#include "driver/DialogText.h"
#include "driver/DriverLibrary.h"
#include "driver/ErrorBox.h"
#include "driver/PortSetupDialog.h"
#include "driver/TextIds.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace marlet {

namespace {

constexpr std::string_view kAudiometers[] = {"Tessil", "Dunmor", "Halvec", "Pyrel", "None"};
constexpr std::string_view kTympanometers[] = {"Quorrel v2", "Quorrel v1", "None"};

constexpr std::string_view kTessilBauds[] = {"300", "600", "1200", "1800", "2400", "4800", "9600", "19200"};
constexpr std::string_view kDunmorBauds[] = {"300", "600", "1200", "2400", "4800", "9600"};
constexpr std::string_view kHalvecBauds[] = {"600", "1200", "2400", "4800", "9600", "19200"};
constexpr std::string_view kPyrelBauds[] = {"4800", "9600", "19200", "38400", "57600", "115200"};
constexpr std::string_view kQuorrelV2Bauds[] = {"300", "600", "1200", "2400", "4800", "9600", "19200"};
constexpr std::string_view kQuorrelV1Bauds[] = {"300", "600", "1200", "2400", "4800", "9600"};

constexpr std::string_view kSevenEven[] = {"7 / Even"};
constexpr std::string_view kAudiometerLines[] = {"7 / Space", "7 / Even", "7 / Odd", "8 / None"};
constexpr std::string_view kTympanometerLines[] = {"7 / None", "7 / Even", "7 / Odd", "8 / None"};

// One row per model: the texts its baud and bits/parity lists offer, and whether its flow and
// stop-bit buttons are enabled. Those buttons exist only where makeSide was asked to create them.
struct LineChoices {
    std::span<const std::string_view> bauds;
    std::span<const std::string_view> bitsParity;
    bool lineButtons;  // flow and stop bits may be chosen
};

// By ModelIndex; "None" offers nothing.
const LineChoices kLineChoices[kModelCount] = {
    {kTessilBauds, kSevenEven, false},     {kDunmorBauds, kSevenEven, false},
    {kHalvecBauds, kAudiometerLines, true}, {kQuorrelV2Bauds, kTympanometerLines, false},
    {kQuorrelV1Bauds, kTympanometerLines, false}, {kPyrelBauds, kAudiometerLines, true},
    {{}, {}, false},
};

QComboBox* combo(const std::string& objectName)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromStdString(objectName));
    return box;
}

QStringList portNames()
{
    QStringList names;
    for (int index = 0; index < kPortCount; ++index)
        names << QString::fromStdString(portName(index));
    return names;
}

ModelIndex modelOf(const QComboBox& box)
{
    // A model text that names no model counts as None, so the side is then cleared and disabled.
    return modelNamed(comboText(box)).value_or(ModelNone);
}

void setStoredText(std::string& field, const std::string& text)
{
    // An empty list text, as from a cleared list, leaves the stored value as it was.
    if (!text.empty())
        field = text;
}

}  // namespace

// m_values is copied once here, and the dialog edits only this copy until OK, or a port set-up's
// OK, writes back to the library's settings.
SetupDialog::SetupDialog(DriverLibrary& library, QWidget* parent)
    : QDialog(parent), m_library(library), m_values(library.settings().values())
{
    const TextTable& texts = library.texts();
    setWindowTitle(dialogText(texts, TextSetupCaption));

    auto* layout = new QVBoxLayout(this);
    QGroupBox* audiometer = makeSide(m_audiometer, "Audiometer", TextAudiometer, true);
    m_advSetup = textButton<QPushButton>(texts, TextAdvSetup, "AdvSetup");
    audiometer->layout()->addWidget(m_advSetup);
    connect(m_advSetup, &QPushButton::clicked, this, &SetupDialog::openAdvancedSetup);
    layout->addWidget(audiometer);
    layout->addWidget(makeSide(m_tympanometer, "Tympanometer", TextTympanometer, false));
    auto* version = new QLabel("v1.1");
    version->setObjectName("Version");
    layout->addWidget(version);
    // The lambda passed here is saveAndCheck, which calls accept only after the ports pass their
    // check.
    layout->addWidget(okCancelButtons(*this, texts, [this] { saveAndCheck(); }));

    fillCombo(*m_audiometer.model, textList(kAudiometers), m_values.model);
    fillCombo(*m_tympanometer.model, textList(kTympanometers), m_values.model2);
    // Each side's shown model must be set before fill, because fill picks the record and the
    // choices by it.
    for (Side* side : {&m_audiometer, &m_tympanometer}) {
        side->shown = modelOf(*side->model);
        fill(*side);
    }
}

QGroupBox* SetupDialog::makeSide(Side& side, const char* name, int captionId, bool lineButtons)
{
    const TextTable& texts = m_library.texts();
    const std::string prefix = name;
    side.model = combo(prefix + "Model");
    side.port = combo(prefix + "Port");
    side.baud = combo(prefix + "Baud");
    side.bitsParity = combo(prefix + "BitsParity");
    side.portSetup = textButton<QPushButton>(texts, TextPortSetup, (prefix + "PortSetup").c_str());

    auto* group = new QGroupBox(dialogText(texts, captionId));
    auto* form = new QFormLayout(group);
    form->addRow(dialogText(texts, TextModel), side.model);
    form->addRow(dialogText(texts, TextPort), side.port);
    form->addRow(side.portSetup);
    auto* line = new QGroupBox(dialogText(texts, TextCommunications));
    auto* lineForm = new QFormLayout(line);
    lineForm->addRow(dialogText(texts, TextBaudRate), side.baud);
    lineForm->addRow(dialogText(texts, TextBitsParity), side.bitsParity);
    if (lineButtons) {
        side.ctsRts = new QRadioButton("CTS/RTS");
        side.ctsRts->setObjectName(QString::fromStdString(prefix + "CtsRts"));
        side.xonXoff = new QRadioButton("XON/XOFF");
        side.xonXoff->setObjectName(QString::fromStdString(prefix + "XonXoff"));
        side.oneBit = new QRadioButton("1 Bit");
        side.oneBit->setObjectName(QString::fromStdString(prefix + "1Bit"));
        side.twoBits = new QRadioButton("2 Bits");
        side.twoBits->setObjectName(QString::fromStdString(prefix + "2Bits"));
        // Each pair is a group of its own.
        auto* flow = new QGroupBox(dialogText(texts, TextFlowControl));
        auto* flowLayout = new QHBoxLayout(flow);
        flowLayout->addWidget(side.ctsRts);
        flowLayout->addWidget(side.xonXoff);
        auto* stopBits = new QGroupBox(dialogText(texts, TextStopBits));
        auto* stopLayout = new QHBoxLayout(stopBits);
        stopLayout->addWidget(side.oneBit);
        stopLayout->addWidget(side.twoBits);
        lineForm->addRow(flow);
        lineForm->addRow(stopBits);
    }
    form->addRow(line);

    // The lambdas keep a reference to the side, a member that lives as long as the dialog.
    // activated fires only on a user's choice, not when the lists are filled in code.
    connect(side.model, &QComboBox::activated, this, [this, &side] { modelChosen(side); });
    connect(side.portSetup, &QPushButton::clicked, this, [this, &side] { openPortSetup(side); });
    return group;
}

void SetupDialog::modelChosen(Side& side)
{
    const ModelIndex chosen = modelOf(*side.model);
    // Choosing the same model again keeps the edits on screen instead of reloading the stored
    // record.
    if (chosen == side.shown)
        return;
    // The edits are stored under the previous model before shown moves on, or switching back would
    // lose them.
    store(side, m_values);
    side.shown = chosen;
    fill(side);
}

void SetupDialog::fill(Side& side)
{
    const bool none = side.shown == ModelNone;
    // Indexed for None too: its row's false disables the line buttons below.
    const LineChoices& choices = kLineChoices[side.shown];
    if (none) {
        side.port->clear();
        side.baud->clear();
        side.bitsParity->clear();
    } else {
        const ModelSettings& record = m_values.models[side.shown];
        fillCombo(*side.port, portNames(), record.port);
        fillCombo(*side.baud, textList(choices.bauds), record.baud);
        fillCombo(*side.bitsParity, textList(choices.bitsParity), record.bitsParity);
        if (side.ctsRts) {
            side.ctsRts->setChecked(record.flow == "CTS/RTS");
            side.xonXoff->setChecked(record.flow == "XON/XOFF");
            side.oneBit->setChecked(record.stopBits == "1 Bit");
            side.twoBits->setChecked(record.stopBits == "2 Bits");
        }
    }
    for (QWidget* widget : {static_cast<QWidget*>(side.port), static_cast<QWidget*>(side.baud),
                            static_cast<QWidget*>(side.bitsParity), static_cast<QWidget*>(side.portSetup)})
        widget->setEnabled(!none);
    if (side.ctsRts) {
        for (QRadioButton* button : {side.ctsRts, side.xonXoff, side.oneBit, side.twoBits})
            button->setEnabled(choices.lineButtons);
        // Only the audiometer side reaches this, so the button follows the audiometer's model and
        // is enabled for Tessil, Dunmor and Halvec.
        m_advSetup->setEnabled(side.shown == ModelTessil || side.shown == ModelDunmor || side.shown == ModelHalvec);
    }
}

void SetupDialog::store(const Side& side, SettingsValues& values) const
{
    // A side showing None has no record to write.
    if (side.shown == ModelNone)
        return;
    ModelSettings& record = values.models[side.shown];
    setStoredText(record.port, comboText(*side.port));
    setStoredText(record.baud, comboText(*side.baud));
    setStoredText(record.bitsParity, comboText(*side.bitsParity));
    if (side.ctsRts) {
        // A pair with neither button checked leaves the record's text as it was.
        if (side.ctsRts->isChecked() || side.xonXoff->isChecked())
            record.flow = side.ctsRts->isChecked() ? "CTS/RTS" : "XON/XOFF";
        if (side.oneBit->isChecked() || side.twoBits->isChecked())
            record.stopBits = side.oneBit->isChecked() ? "1 Bit" : "2 Bits";
    }
}

SettingsValues SetupDialog::entered() const
{
    // Works on a copy, so m_values keeps only what a model switch or a sub-dialog stored into it.
    SettingsValues values = m_values;
    store(m_audiometer, values);
    store(m_tympanometer, values);
    values.model = comboText(*m_audiometer.model);
    values.model2 = comboText(*m_tympanometer.model);
    return values;
}

void SetupDialog::openPortSetup(const Side& side)
{
    const auto index = portIndex(comboText(*side.port));
    // Nothing opens while a port set-up is still open, since the QPointer turns null only once
    // that dialog is deleted on close. Nothing opens either when the port text names no known
    // port.
    if (m_portSetup || !index)
        return;
    const int port = *index;
    // Tries the port record being edited together with everything else entered so far, without
    // storing it. It returns the library's last error text on failure and nothing on success.
    auto check = [this, port](const PortSettings& record) -> std::optional<std::string> {
        SettingsValues values = entered();
        values.ports[port] = record;
        PortSlots slots;
        if (m_library.checkPorts(values, slots) == 0)
            return std::nullopt;
        return m_library.lastError().text();
    };
    auto* dialog = new PortSetupDialog(m_library.texts(), portName(port), m_values.ports[port], check, this);
    m_portSetup = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Accepting writes only this port's record, to the working copy and to the library's settings,
    // and saves the port records at once, before the main dialog's OK.
    connect(dialog, &QDialog::accepted, this, [this, dialog, port] {
        m_values.ports[port] = dialog->entered();
        m_library.settings().update([&](SettingsValues& values) { values.ports[port] = dialog->entered(); });
        saveOrTell(this, m_library.texts(), [this] { m_library.settings().savePorts(); });
    });
    placeBeside(*dialog);
    dialog->open();
}

void SetupDialog::openAdvancedSetup()
{
    // Captured now, so accepting writes to the record the dialog was opened for, even if the
    // audiometer's model changes meanwhile.
    const ModelIndex model = m_audiometer.shown;
    if (m_advanced)
        return;
    AdvancedSetupDialog* dialog = advancedSetupFor(model, m_library.texts(), m_values.models[model], this);
    // A null result, for a model with no advanced set-up, opens nothing.
    if (!dialog)
        return;
    m_advanced = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Accepted values go only to the working copy and reach the library's settings when the main
    // dialog's OK runs.
    connect(dialog, &QDialog::accepted, this, [this, dialog, model] { dialog->store(m_values.models[model]); });
    placeBeside(*dialog);
    dialog->open();
}

// The settings are kept whether or not the ports answer now: an instrument
// may be set up before its adaptor is plugged in. The check then tells what
// is wrong, and the dialog stays open for it to be mended.
void SetupDialog::saveAndCheck()
{
    const SettingsValues values = entered();
    m_values = values;
    // The library's settings and its model selection both take what was entered, before the save
    // and before the port check.
    m_library.settings().update([&](SettingsValues& stored) { stored = values; });
    m_library.selectModels(values.audiometer(), values.tympanometer());
    if (!saveOrTell(this, m_library.texts(), [this] { m_library.settings().save(); }))
        return;
    PortSlots slots;
    if (m_library.checkPorts(values, slots) != 0) {
        showSetupError(this, m_library.texts(), m_library.lastError().text());
        // Opens on the audiometer's port, or on the tympanometer's when the audiometer is None. If
        // that port text names no known port, nothing opens.
        openPortSetup(m_audiometer.shown != ModelNone ? m_audiometer : m_tympanometer);
        return;
    }
    accept();
}

}  // namespace marlet
