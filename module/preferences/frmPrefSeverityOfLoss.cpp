/*
 * A preference page of severity-of-loss bands. Each band gets a grey swatch, a check box with the
 * band's caption, and low and high limit boxes under shared headings. Loading turns a stored
 * number into the check boxes and splits two stored lists across the low and high boxes. Saving
 * writes them back under the same three keys. A band's limit boxes are enabled only while its
 * check box is fully checked.
 */
#include "module/preferences/frmPrefSeverityOfLoss.h"

#include "module/core/PreferenceValues.h"
#include "module/core/TextBoxLists.h"
#include "module/panels/EntryRule.h"
#include "module/panels/TwipsGeometry.h"
#include "module/preferences/CheckBoxMasks.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace brisance {

namespace {

constexpr const char* kConfigKey = "SeverityOfLossConfig";
constexpr const char* kLowsKey = "SeverityOfLossLows";
constexpr const char* kHighsKey = "SeverityOfLossHighs";

// Captions are listed in band order and indexed by band number when the rows are built.
constexpr TextResources kBandCaptions[frmPrefSeverityOfLoss::kBands] = {
    TR_NORMAL_HEARING, TR_MILD_LOSS,   TR_MILD_TO_MODERATE_LOSS, TR_MODERATE_LOSS,
    TR_MODERATE_TO_SEVERE_LOSS, TR_SEVERE_LOSS, TR_PROFOUND_LOSS};

// The band's grey, the shade in which the underlay fills it.
QColor BandGrey(int index)
{
    // Each band is 20 levels darker than the one before: band 0 is 235 and band 6 is 115.
    const int grey = 235 - 20 * index;
    return QColor(grey, grey, grey);
}

// The layout, in twips: the instructions, then a row per band: its swatch,
// its box and its two limits under their headings.
constexpr int kMargin = 120;
constexpr int kInstructionsHeight = 660;
// Headings start at 120 + 660 + 120 = 900 twips. Rows start 300 twips lower, at 1200, and follow
// every 360.
constexpr int kHeadingsTop = kMargin + kInstructionsHeight + kMargin;
constexpr int kRowHeight = 285;
constexpr int kFirstRowTop = kHeadingsTop + 300;
constexpr int kRowPitch = 360;
constexpr int kSwatchWidth = 360;
constexpr int kBoxLeft = kMargin + kSwatchWidth + kMargin;
constexpr int kBoxWidth = 3000;
constexpr int kLimitWidth = 720;
// The low limits start at 120 + 360 + 120 + 3000 + 120 = 3720 twips. The high limits start at
// 4560, and the page's right edge is at 5280.
constexpr int kLowLeft = kBoxLeft + kBoxWidth + kMargin;
constexpr int kHighLeft = kLowLeft + kLimitWidth + kMargin;
constexpr int kRight = kHighLeft + kLimitWidth;

// A "," would split the limit into two pieces of the stored list.
bool refusedInLimit(QChar c)
{
    return c == u',';
}

// The rule refuses commas and sets no practical length limit, since the maximum is the largest
// qsizetype.
constexpr EntryRule::Rule kLimitRule{refusedInLimit, std::numeric_limits<qsizetype>::max(), false};

}  // namespace

frmPrefSeverityOfLoss::frmPrefSeverityOfLoss() : OptionPage(kHelpContext, TR_CONFIGURE_SEVERITY_OF_LOSS)
{
    lblInstructions = new QLabel(Text(TR_SEVERITY_OF_LOSS_INSTRUCTIONS), this);
    lblInstructions->setObjectName("lblInstructions");
    lblInstructions->setWordWrap(true);
    lblInstructions->setGeometry(twipsRect(kMargin, kMargin, kRight - kMargin, kInstructionsHeight));
    lblLow = new QLabel(Text(TR_LOW), this);
    lblLow->setObjectName("lblLow");
    lblLow->setGeometry(twipsRect(kLowLeft, kHeadingsTop, kLimitWidth, kRowHeight));
    lblHigh = new QLabel(Text(TR_HIGH), this);
    lblHigh->setObjectName("lblHigh");
    lblHigh->setGeometry(twipsRect(kHighLeft, kHeadingsTop, kLimitWidth, kRowHeight));

    for (int i = 0; i < kBands; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const int top = kFirstRowTop + i * kRowPitch;
        shpColor[at] = new QFrame(this);
        shpColor[at]->setObjectName(QStringLiteral("shpColor%1").arg(i));
        shpColor[at]->setFrameShape(QFrame::Box);
        shpColor[at]->setAutoFillBackground(true);
        QPalette fill = shpColor[at]->palette();
        fill.setColor(QPalette::Window, BandGrey(i));
        shpColor[at]->setPalette(fill);
        shpColor[at]->setGeometry(twipsRect(kMargin, top, kSwatchWidth, kRowHeight));

        chkSeverity[at] =
            AddCheckBox(this, QStringLiteral("chkSeverity%1").arg(i), Text(kBandCaptions[i]), kBoxLeft, top, kBoxWidth);
        // top is captured per iteration, so each band's two limit boxes share its row.
        const auto limit = [this, top](QString name, int left) {
            auto* box = new QLineEdit(this);
            box->setObjectName(name);
            EntryRule::set(*box, kLimitRule);
            box->setGeometry(twipsRect(left, top, kLimitWidth, kRowHeight));
            return box;
        };
        txtLow[at] = limit(QStringLiteral("txtLow%1").arg(i), kLowLeft);
        txtHigh[at] = limit(QStringLiteral("txtHigh%1").arg(i), kHighLeft);
        // at is captured by value, so each check box updates only its own band's limits.
        connect(chkSeverity[at], &QCheckBox::stateChanged, this, [this, at] { chkSeverity_Click(at); });
        // Calling this once here gives the limit boxes the right enabled state before any
        // stateChanged has fired.
        chkSeverity_Click(at);
    }
    // The buttons go below the last band row: 1200 + kBands × 360 + 120 twips down, aligned with
    // the right edge.
    PlaceButtons(kRight, kFirstRowTop + kBands * kRowPitch + kMargin);
}

void frmPrefSeverityOfLoss::LoadPreferences()
{
    vellum::IVellumKeyedStore& store = Store();
    // The stored number becomes the check states, one check box per band.
    MaskToCheckBoxes(chkSeverity, PreferenceNumber(store, kConfigKey));
    // A list of more pieces than boxes fills the boxes and leaves the rest.
    FillTextBoxes(txtLow, PreferenceText(store, kLowsKey));
    FillTextBoxes(txtHigh, PreferenceText(store, kHighsKey));
}

void frmPrefSeverityOfLoss::SavePreferences()
{
    vellum::IVellumKeyedStore& store = Store();
    // Each list is written back as the boxes' texts joined in band order.
    store.put_Value(kConfigKey, CheckBoxesToMask(chkSeverity));
    store.put_Value(kLowsKey, JoinTextBoxes(txtLow));
    store.put_Value(kHighsKey, JoinTextBoxes(txtHigh));
}

void frmPrefSeverityOfLoss::chkSeverity_Click(std::size_t index)
{
    // Only a fully checked box enables the limits; a partially checked state leaves them disabled.
    const bool shown = chkSeverity[index]->checkState() == Qt::Checked;
    txtLow[index]->setEnabled(shown);
    txtHigh[index]->setEnabled(shown);
}

}  // namespace brisance
