// The document's layout, its keys and the states of its commands.

#include "module/document/docAudiogramModule.h"

#include "module/document/MenuArrayFill.h"
#include "module/document/DocumentLayout.h"
#include "module/document/FlatScrollBar.h"
#include "module/document/ImageCombo.h"
#include "module/document/KeyedStatusBar.h"
#include "module/document/KeyedTabStrip.h"
#include "module/document/KeyedToolBar.h"
#include "module/panels/IPTATable.h"
#include "module/views/CImpedance.h"
#include "module/views/CPureTone.h"
#include "module/views/CSpeech.h"

#include "platform/ui/Twips.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace brisance {

namespace {

using platform::ui::pixelsToTwipsX;
using platform::ui::pixelsToTwipsY;
using platform::ui::twipsToPixelsX;
using platform::ui::twipsToPixelsY;

// The band above the tab strip that holds the profile box, and the strip's
// margins, in twips.
constexpr int kTabStripTop = 400;
constexpr int kTabStripLeft = 60;
constexpr int kTabStripSideMargins = 120;
constexpr int kTabStripBottomMargin = 25;
// Width of the profile box in twips; the box starts at the strip's left edge.
constexpr int kProfileBoxWidth = 3600;

// Ear codes passed to the pure-tone average tables when their frequencies are copied.
constexpr std::int32_t kLeftEar = 3;
constexpr std::int32_t kRightEar = 2;

// A geometry in twips for a widget of the document's inner area.
void PlaceInTwips(QWidget& widget, int left, int top, int width, int height)
{
    // Width and height are clamped at zero, so a window smaller than the margins gives an empty
    // widget instead of a negative size; the position is not clamped.
    widget.setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), std::max(0, twipsToPixelsX(width)),
                       std::max(0, twipsToPixelsY(height)));
}

}  // namespace

// Picks the view by tab key; any key other than SPEECH and IMPEDANCE, an empty one included, goes
// to the pure-tone view. Because the return type is deduced, `visit` must return the same type for
// all three views.
template <class Visit>
decltype(auto) docAudiogramModule::OnView(const std::string& key, Visit visit) const
{
    if (key == "SPEECH")
        return visit(*m_oSpeech);
    if (key == "IMPEDANCE")
        return visit(*m_oImpedance);
    return visit(*m_oPureTone);
}

// The explicit return type keeps each branch of OnView returning UserControl&, so the three views
// must all be UserControls.
UserControl& docAudiogramModule::ShownView() const
{
    return OnView(m_tabMain->SelectedKey(), [](UserControl& view) -> UserControl& { return view; });
}

// Pixel layout: the toolbar takes its preferred height at the top and the inner area the rest. The
// status bar sits at the inner area's bottom, measured from the inner area's own height. Resize
// then works in twips inside it.
void docAudiogramModule::resizeEvent(QResizeEvent*)
{
    const int toolbarHeight = m_tbrMain->sizeHint().height();
    m_tbrMain->setGeometry(0, 0, width(), toolbarHeight);
    m_inner->setGeometry(0, toolbarHeight, width(), std::max(0, height() - toolbarHeight));
    m_sbrMain->setGeometry(0, std::max(0, m_inner->height() - m_sbrMain->height()), m_inner->width(),
                           m_sbrMain->height());
    Guarded([this] { Resize(); });
}

// The tab strip gets a fixed top and left and loses its margins and the status bar. For example,
// an inner area 9000 twips high with a 300-twip status bar gives 9000 - 400 - 300 - 25 = 8275.
void docAudiogramModule::Resize()
{
    const int innerWidth = pixelsToTwipsX(m_inner->width());
    const int innerHeight = pixelsToTwipsY(m_inner->height());
    m_tabMain->Top(kTabStripTop);
    m_tabMain->Left(kTabStripLeft);
    m_tabMain->Width(innerWidth - kTabStripSideMargins);
    m_tabMain->Height(innerHeight - m_tabMain->Top() - m_sbrMain->Height() - kTabStripBottomMargin);
    // The view port starts at the strip's client origin; LayoutPanels reads this position back.
    m_picViewPort->move(twipsToPixelsX(m_tabMain->ClientLeft()), twipsToPixelsY(m_tabMain->ClientTop()));

    const int boxHeight = m_imcProfiles->sizeHint().height();
    // Centres the profile box in the band above the strip, or puts it at the top if the box is
    // taller than the band.
    m_imcProfiles->setGeometry(twipsToPixelsX(kTabStripLeft), std::max(0, (twipsToPixelsY(kTabStripTop) - boxHeight) / 2),
                               twipsToPixelsX(kProfileBoxWidth), boxHeight);
    int right = m_inner->width();
    // The m_cmdTemp buttons are placed right to left as squares 4 pixels less than the band's
    // height, 2 pixels apart. With an 800-pixel area and a 27-pixel band, the last button goes at
    // 775 and the one before it at 750.
    for (auto it = m_cmdTemp.rbegin(); it != m_cmdTemp.rend(); ++it) {
        const int side = twipsToPixelsY(kTabStripTop) - 4;
        right -= side + 2;
        (*it)->setGeometry(right, 2, side, side);
    }
    // Runs last because it reads the client size just given to the tab strip.
    LayoutPanels();
}

void docAudiogramModule::LayoutPanels()
{
    // Does nothing until the document has been shown.
    if (!m_shown)
        return;
    UserControl& view = ShownView();
    const std::string key = m_tabMain->SelectedKey();

    // Both bars go back to 0 and the view is hidden while it is resized; the view is shown again
    // at the end.
    m_fsbHortizontal->Value(0);
    m_fsbVertical->Value(0);
    view.Visible(false);
    // The pure-tone charts take their size from the port's height as well.
    m_oPureTone->PortHeight(m_tabMain->ClientHeight());

    // Qualified to reach the free function and not this member of the same name. Width need is a
    // callback given the available width; height need is read once.
    const PanelLayout layout = brisance::LayoutPanels(PanelLayoutInput{
        .clientWidth = m_tabMain->ClientWidth(),
        .clientHeight = m_tabMain->ClientHeight(),
        .widthNeeded = [&](int available) { return OnView(key, [&](auto& v) { return v.WidthNeeded(available); }); },
        .heightNeeded = OnView(key, [](auto& v) { return v.HeightNeeded(); }),
        .horizontalBarHeight = pixelsToTwipsY(m_fsbHortizontal->sizeHint().height()),
        .verticalBarWidth = pixelsToTwipsX(m_fsbVertical->sizeHint().width()),
    });

    // The port's position in twips, as Resize placed it.
    const int portLeft = pixelsToTwipsX(m_picViewPort->x());
    const int portTop = pixelsToTwipsY(m_picViewPort->y());
    PlaceInTwips(*m_picViewPort, portLeft, portTop, layout.portWidth, layout.portHeight);
    view.Width(layout.viewWidth);
    view.Height(layout.viewHeight);

    // A bar's range is set only when the bar is needed; a bar that is not needed is just hidden.
    const auto applyBar = [](FlatScrollBar& bar, const ScrollBarSettings& settings) {
        if (settings.needed) {
            bar.Max(settings.max);
            bar.LargeChange(settings.largeChange);
            bar.SmallChange(settings.smallChange);
        }
        bar.setVisible(settings.needed);
    };
    applyBar(*m_fsbHortizontal, layout.horizontal);
    applyBar(*m_fsbVertical, layout.vertical);
    // The vertical bar sits right of the port and the horizontal bar below it, each as long as the
    // port's side, so the corner between them stays empty.
    if (layout.vertical.needed)
        PlaceInTwips(*m_fsbVertical, portLeft + layout.portWidth, portTop,
                     pixelsToTwipsX(m_fsbVertical->sizeHint().width()), layout.portHeight);
    if (layout.horizontal.needed)
        PlaceInTwips(*m_fsbHortizontal, portLeft, portTop + layout.portHeight, layout.portWidth,
                     pixelsToTwipsY(m_fsbHortizontal->sizeHint().height()));
    view.Visible(true);

    // The port is what the document's height gives the view; the rest stays.
    // The height wanted is the largest need of the views, whichever is shown,
    // so that switching views moves nothing in the host's window.
    if (const int client = twipsToPixelsY(m_tabMain->ClientHeight()); client > 0) {
        // Width in twips, as the views' height functions take it.
        const int width = m_tabMain->ClientWidth();
        // The impedance view gives its fixed need, the other two views a height for this width.
        const int wanted = std::max(
            {m_oPureTone->HeightWanted(width), m_oSpeech->HeightWanted(width), m_oImpedance->HeightNeeded()});
        // The current height plus the difference between wanted and current client height. At 15
        // twips a pixel, a 600-pixel document with 400 client pixels and 7500 wanted twips asks
        // for 600 - 400 + 500 = 700.
        const int height = this->height() - client + twipsToPixelsY(wanted);
        // Only a changed height calls updateGeometry, so repeated layouts do not keep asking the
        // host's layout again.
        if (height != m_heightWanted) {
            m_heightWanted = height;
            updateGeometry();
        }
    }
}

QSize docAudiogramModule::sizeHint() const
{
    // Until LayoutPanels has computed a height, Qt's default hint is used; the width is always the
    // current one.
    return m_heightWanted > 0 ? QSize(width(), m_heightWanted) : QWidget::sizeHint();
}

void docAudiogramModule::ScrollViewVertically(std::int16_t value)
{
    UserControl& view = ShownView();
    // The view moves up by the bar's value inside the port, and gets back its full needed height.
    view.Top(-value);
    view.Height(OnView(m_tabMain->SelectedKey(), [](auto& v) { return v.HeightNeeded(); }));
}

void docAudiogramModule::ScrollViewHorizontally(std::int16_t value)
{
    ShownView().Left(-value);
}

bool docAudiogramModule::eventFilter(QObject* watched, QEvent* event)
{
    // The document follows its parent frame's size.
    if (event->type() == QEvent::Resize && m_frame.parent && watched == m_frame.parent)
        setGeometry(m_frame.parent->rect());
    // A read-only document's views are disabled and take no press: the view
    // port answers a press anywhere over them, once.
    if (event->type() == QEvent::MouseButtonPress && m_mode == kModeReadOnly && watched->isWidgetType()) {
        // isWidgetType has been checked, so the object is a widget.
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_picViewPort || m_picViewPort->isAncestorOf(widget)) {
            Guarded([this] { picViewPort_MouseDown(); });
            // Returning true consumes the press, so it reaches no view.
            return true;
        }
    }
    // Key presses on this document or any child go through KeyDown first.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
            bool swallowed = false;
            // If KeyDown raises an error, Guarded handles it, swallowed stays false and the key
            // goes on as usual.
            Guarded([&] { swallowed = KeyDown(static_cast<const QKeyEvent&>(*event)); });
            if (swallowed)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool docAudiogramModule::KeyDown(const QKeyEvent& event)
{
    // The keypad flag is masked out, so keys from the keypad compare the same as the main keys.
    const Qt::KeyboardModifiers shift = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (shift.testFlag(Qt::ControlModifier)) {
        const bool ctrlOrCtrlShift = shift == Qt::ControlModifier || shift == (Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl or Ctrl+Shift with F6, Tab or Backtab is swallowed here.
        if (ctrlOrCtrlShift && (key == Qt::Key_F6 || key == Qt::Key_Tab || key == Qt::Key_Backtab))
            return true;
        // Ctrl+F4 without other modifiers is swallowed as well.
        if (shift == Qt::ControlModifier && key == Qt::Key_F4)
            return true;
    }
    // F1 opens help whatever the modifiers, Ctrl+F1 included, since the checks above only swallow
    // other keys.
    if (key == Qt::Key_F1) {
        ShowHelpTopics();
        return true;
    }
    // Ctrl+Alt+M shows the hidden m_cmdTemp buttons.
    if (shift == (Qt::ControlModifier | Qt::AltModifier) && key == Qt::Key_M) {
        for (QPushButton* button : m_cmdTemp)
            button->setVisible(true);
        return true;
    }
    return false;
}

void docAudiogramModule::tabMain_Click()
{
    // Command states come first because they set which view is visible, and LayoutPanels then lays
    // out the shown one.
    UpdateCommandStates();
    LayoutPanels();
}

void docAudiogramModule::UpdateCommandStates()
{
    const std::string tab = m_tabMain->SelectedKey();
    // Undo is offered only on the tab where the last undoable edit was made.
    const bool undoable = m_intUndoTab == m_tabMain->SelectedIndex();
    m_menus.mnuEditUndo->setEnabled(undoable);
    m_tbrMain->Enabled("Undo", undoable);

    if (tab == "PURETONE") {
        m_oPureTone->ShowDataInDataLayer();
    } else if (tab == "SPEECH") {
        // Speech never offers Undo; its pure-tone average table gets the pure-tone view's averages
        // and average frequencies for both ears.
        m_menus.mnuEditUndo->setEnabled(false);
        m_tbrMain->Enabled("Undo", false);
        IPTATable& from = *m_oPureTone->PureToneAverage();
        IPTATable& to = *m_oSpeech->PureToneAverage();
        to.ACLeftAverage(from.ACLeftAverage());
        to.ACRightAverage(from.ACRightAverage());
        to.BCLeftAverage(from.BCLeftAverage());
        to.BCRightAverage(from.BCRightAverage());
        to.SFAverage(from.SFAverage());
        to.AverageFrequencies(kLeftEar, from.AverageFrequencies(kLeftEar));
        to.AverageFrequencies(kRightEar, from.AverageFrequencies(kRightEar));
    } else if (tab == "IMPEDANCE") {
        m_oImpedance->ShowDataInDataLayer();
    }

    m_oPureTone->Visible(tab == "PURETONE");
    m_oSpeech->Visible(tab == "SPEECH");
    m_oImpedance->Visible(tab == "IMPEDANCE");

    const bool pureTone = tab == "PURETONE";
    // Zooming is offered only in pure-tone mode 1.
    const bool zoomable = pureTone && m_oPureTone->Mode() == 1;
    for (const char* key : {"ZoomLeft", "ZoomRight", "ZoomNormal"})
        m_tbrMain->Enabled(key, zoomable);
    for (const char* key : {"SingleGraph", "DualGraph"})
        m_tbrMain->Enabled(key, pureTone);
    for (const char* key : {"AddRemoveTest", "TestConditions"})
        m_tbrMain->Enabled(key, pureTone || tab == "SPEECH");

    // Speech strings are reloaded on every tab change, whichever tab is shown.
    m_oSpeech->LoadStrings();
    UpdateViewMenus();
}

void docAudiogramModule::UpdateViewMenus()
{
    DocumentMenus& m = m_menus;
    const std::string tab = m_tabMain->SelectedKey();
    const bool pureTone = tab == "PURETONE";
    const bool speech = tab == "SPEECH";
    const bool speechChart = speech && m_oSpeech->Mode() == 1;

    // Both items are enabled first, because the speech branch may disable the table viewer and a
    // later call must start over.
    m.mnuViewAverage->setEnabled(true);
    m.mnuViewTableViewer->setEnabled(true);
    // Ipsi, contra and tymp are hidden first and shown again only on the impedance tab.
    for (QAction* item : {m.mnuViewIpsi, m.mnuViewContra, m.mnuViewTymp})
        item->setVisible(false);

    if (pureTone) {
        m.mnuViewAverage->setVisible(true);
        m.mnuViewTableViewer->setVisible(true);
        m.mnuViewNotes->setChecked(m_oPureTone->ShowNotes());
        m.mnuViewAverage->setChecked(m_oPureTone->ShowPureToneAverage());
        m.mnuViewTableViewer->setChecked(m_oPureTone->ShowTestDataTable());
        // Refills the show/hide list from the pure-tone palette; speech does this only in chart
        // mode.
        FillMenuArray(*m.mnuShowHideTest, *m_oPureTone->PaletteItems());
    } else if (speech) {
        m.mnuViewAverage->setVisible(true);
        m.mnuViewTableViewer->setVisible(true);
        m.mnuViewNotes->setChecked(m_oSpeech->ShowNotes());
        m.mnuViewAverage->setChecked(m_oSpeech->ShowPureToneAverage());
        m.mnuViewTableViewer->setChecked(m_oSpeech->ShowGraphTable());
        m.mnuViewTableViewer->setEnabled(speechChart);
        if (speechChart)
            FillMenuArray(*m.mnuShowHideTest, *m_oSpeech->PaletteItems());
    } else if (tab == "IMPEDANCE") {
        m.mnuViewAverage->setVisible(false);
        m.mnuViewTableViewer->setVisible(false);
        for (QAction* item : {m.mnuViewIpsi, m.mnuViewContra, m.mnuViewTymp})
            item->setVisible(true);
        m.mnuViewNotes->setChecked(m_oImpedance->ShowNotes());
        m.mnuViewIpsi->setChecked(m_oImpedance->ShowIpsi());
        m.mnuViewContra->setChecked(m_oImpedance->ShowContra());
        m.mnuViewTymp->setChecked(m_oImpedance->ShowTymp());
    }

    // For an unknown tab key these all end up hidden, and the check marks keep their last state.
    for (QAction* item : {m.mnuEditAddRemoveTest, m.mnuEditTestConditions, m.mnuUnderlay->menuAction()})
        item->setVisible(pureTone || speech);
    for (QAction* item : {m.mnuEditCopyEar, m.mnuViewGraphMode, m.mnuViewNormal, m.mnuViewZoomLeft,
                          m.mnuViewZoomRight, m.mnuShowHidePrevAction->menuAction(), m.mnuViewLine1, m.mnuViewLine2})
        item->setVisible(pureTone);
    m.mnuShowHideTestMain->menuAction()->setVisible(pureTone || speechChart);

    // Short-circuit: the client is asked for only when a module server exists, and the submenu
    // needs at least one previous action.
    m.mnuShowHidePrevAction->menuAction()->setEnabled(ModServ() && ModServ()->get_CurrentClient() &&
                                                      m_previousActionCount >= 1);

    // Each separator follows the visibility of the item it goes with, so these lines must come
    // after those items are set.
    m.mnuEditLine3->setVisible(m.mnuEditTestConditions->isVisible());
    m.mnuEditLine4->setVisible(m.mnuEditAddRemoveTest->isVisible());
    m.mnuEditLine5->setVisible(m.mnuEditCopyEar->isVisible());
    m.mnuAudiometerMain->menuAction()->setEnabled(true);
}

}  // namespace brisance
