// The speech view's children, properties, chart set-up, underlays, layout
// and captions. Display, palette and tests: CSpeechDisplay.cpp; entering and
// deleting results: CSpeechEntry.cpp.

#include "module/views/CSpeech.h"

#include "module/core/ChartLineRoutines.h"
#include "module/core/CLangLoader.h"
#include "module/core/CPaletteItems.h"
#include "module/core/ShowRaisedError.h"
#include "module/core/TextResources.h"
#include "module/panels/ControlColours.h"
#include "module/panels/ctlTolvaneButton.h"
#include "module/panels/CurvePalette.h"
#include "module/panels/INotes.h"
#include "module/panels/IPTATable.h"
#include "module/panels/NotesChangeHandler.h"
#include "module/panels/SpeechTable.h"
#include "module/panels/SpeechTableView.h"
#include "module/panels/TwipsGeometry.h"
#include "module/panels/VerticalLabel.h"
#include "module/views/PanelHeightWatcher.h"
#include "module/views/SitedChart.h"
#include "module/views/SpeechLayout.h"
#include "module/views/ViewCaptions.h"

#include "platform/com/Failure.h"

#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

namespace brisance {
namespace {

namespace com = platform::com;
using com::raiseOnFailure;
using lumenplot::VARIANT_FALSE;
using lumenplot::VARIANT_TRUE;

// The source named in every failure that raiseOnFailure raises from a call on the chart.
constexpr const char* kChartSource = "Chart";
// The score caption is the same in every language, so it is set directly rather than loaded
// through Text.
constexpr const char* kScoreCaption = "%";
// The key of the chart line that holds the row of level labels; ApplyChartGrid removes this line
// before a new axis draws the row again.
constexpr std::int32_t kLevelLabelLine = 0;

// Turns a bool into the chart's own boolean values for the chart's put_ calls.
lumenplot::VARIANT_BOOL VariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Layouts are computed in twips; twipsRect converts the rectangle before it becomes the widget's
// geometry.
void Place(QWidget& widget, const QRect& twips)
{
    widget.setGeometry(twipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
}

}  // namespace

// Every child takes the view as its parent. The grid starts from options 0 until
// InitializeSpeechChart gives it the profile's options.
CSpeech::CSpeech(QWidget* parent)
    : UserControl(parent),
      m_chart(std::make_unique<SitedChart>(*this)),
      palSpeech(new CurvePalette(this)),
      tblSpeech{new SpeechTable(this)},
      tblSpeechView(new SpeechTableView(this)),
      notSpeech(new INotes(this)),
      ptaSpeech(new IPTATable(this)),
      butBinaural(new ctlTolvaneButton(this)),
      lblEar(new QLabel(this)),
      lblSpeechXAxis(new QLabel(this)),
      lblSpeechYAxis(new VerticalLabel(this)),
      lblTablesHeading(new QLabel(this)),
      lblAddTests(new QLabel(this)),
      m_paletteItems(std::make_shared<CPaletteItems>()),
      m_grid(SpeechChartGridFor(0))
{
    keepTextColoursWhenDisabled(*this);
    m_chart->widget()->setObjectName(QStringLiteral("chtSpeech"));
    // Chart clicks reach the view only through these two signals: a click plots a point, and a
    // right click opens the menu.
    connect(m_chart.get(), &SitedChart::PlotPoint, this, &CSpeech::chtSpeech_PlotPoint);
    connect(m_chart.get(), &SitedChart::RightClick, this, &CSpeech::chtSpeech_RightClick);

    // Tests are added through the add-tests link (lblAddTests), which runs ConfigureTestPalette,
    // so the palette shows no add button of its own.
    palSpeech->ShowAddTestButton(false);
    // The pressed half of a test's button says the ear a chart click plots
    // into, so the halves show.
    palSpeech->ShowSides(true);
    connect(palSpeech, &CurvePalette::ButtonChange, this, &CSpeech::palSpeech_ButtonChange);
    connect(palSpeech, &CurvePalette::HideCurve, this, [this] { palSpeech_ShowHideCurve(false); });
    connect(palSpeech, &CurvePalette::ShowCurve, this, [this] { palSpeech_ShowHideCurve(true); });
    // The true flag says the properties are asked for through the palette's own request; a raised
    // error is shown to the user and the view goes on.
    connect(palSpeech, &CurvePalette::TestProperties, this,
            [this] { RunShowingRaisedError(this, [this] { ChangeSpeechTestProperties(true); }); });

    tblSpeech[0]->setObjectName(QStringLiteral("tblSpeech0"));
    tblSpeech[0]->ItemData(-1);
    // LayOut decides its visibility: only outside mode 1, and only while m_tablesInUse is greater
    // than its index.
    tblSpeech[0]->hide();
    // The table's index is passed with the ear so the handler knows which entry table changed.
    connect(tblSpeech[0], &SpeechTable::DataChanged, this, [this](std::int32_t Ear) { tblSpeech_DataChanged(0, Ear); });
    tblSpeechView->setObjectName(QStringLiteral("tblSpeechView"));
    connect(tblSpeechView, &SpeechTableView::PointPlot, this, &CSpeech::tblSpeechView_PointPlot);

    // The notes layer is read at each use, so a layer set after construction is the one written; a
    // notes edit marks the data as needing a save.
    m_notesHandler = new NotesChangeHandler(
        *notSpeech,
        NotesViewHook{1, [this] { return m_notesLayer.get(); }, [this] { return !isEnabled(); },
                      [this] { m_dataNeedsSaved = true; }},
        this);
    // The average panel's own close request turns the property off, and the setter lays the view
    // out again.
    connect(ptaSpeech, &IPTATable::HideMe, this, [this] { ShowPureToneAverage(false); });

    butBinaural->setObjectName(QStringLiteral("butBinaural"));
    connect(butBinaural, &ctlTolvaneButton::Click, this, &CSpeech::butBinaural_Click);

    lblEar->setObjectName(QStringLiteral("lblEar"));
    lblEar->setAlignment(Qt::AlignCenter);
    // One bold font, shared by the ear label and the tables heading.
    QFont bold = lblEar->font();
    bold.setBold(true);
    lblEar->setFont(bold);
    lblSpeechXAxis->setObjectName(QStringLiteral("lblSpeechXAxis"));
    lblSpeechXAxis->setAlignment(Qt::AlignCenter);
    lblSpeechYAxis->setObjectName(QStringLiteral("lblSpeechYAxis"));
    lblSpeechYAxis->Alignment(VerticalLabel::AlignCentre);
    // Empty until LoadStrings gives the axis caption.
    lblSpeechYAxis->Caption({});
    lblTablesHeading->setObjectName(QStringLiteral("lblTablesHeading"));
    lblTablesHeading->setFont(bold);
    lblAddTests->setObjectName(QStringLiteral("lblAddTests"));
    // The link opens the test configuration; its href is not read, because the slot takes no
    // argument.
    lblAddTests->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblAddTests, &QLabel::linkActivated, this,
            [this] { RunShowingRaisedError(this, [this] { ConfigureTestPalette(); }); });

    // The document lays the view out only on its own resizes; panels that
    // change their own height ask for the view's layout here.
    m_panelHeights = std::make_unique<PanelHeightWatcher>(
        std::initializer_list<QWidget*>{tblSpeechView, notSpeech, ptaSpeech, tblSpeech[0]}, [this] { LayOut(); });
    // An initial layout at the view's current size, so the children are placed before the
    // document's first resize.
    LayOut();
}

CSpeech::~CSpeech() = default;

// Properties.

void CSpeech::Mode(std::int32_t mode)
{
    // Mode 1 shows the chart, palette and graph table; any other value shows the entry tables (see
    // LayOut).
    m_mode = mode;
    LayOut();
}

void CSpeech::ShowNotes(bool show)
{
    m_showNotes = show;
    LayOut();
}

void CSpeech::ShowPureToneAverage(bool show)
{
    m_showPureToneAverage = show;
    LayOut();
}

void CSpeech::ShowGraphTable(bool show)
{
    m_showGraphTable = show;
    LayOut();
}

void CSpeech::RightOnLeft(bool rightOnLeft)
{
    m_rightOnLeft = rightOnLeft;
    // The graph table and the palette's halves follow the new side before the selected test is
    // shown again in the table.
    tblSpeechView->RightEarOnLeft(rightOnLeft);
    palSpeech->RightOnLeft(rightOnLeft);
    // The results table keeps the grids it has filled: it is filled again,
    // and the pressed half may now stand for the other ear.
    ShowSelectedTestInTable();
    // The ear caption is set again because the pressed half may now stand for the other ear.
    ApplyEarCaption();
}

void CSpeech::ImageList(const com::ComPtr<platform::gfx::ImageList>& images)
{
    m_imageList = images;
    palSpeech->ImageList(images.as<com::IUnknown>());
}

void CSpeech::ImageListLarge(const com::ComPtr<platform::gfx::ImageList>& images)
{
    m_imageListLarge = images;
    // The large images are the chart's symbols; a failure is raised under kChartSource.
    raiseOnFailure(m_chart->chart().putref_ImageList(images.as<com::IUnknown>().get()), kChartSource);
}

// Size.

std::int32_t CSpeech::HeightNeeded() const
{
    // The height at the view's current width.
    return HeightWanted(Width());
}

std::int32_t CSpeech::HeightWanted(std::int32_t width) const
{
    // Layout runs at WidthNeeded, not at the given width, so a width below the layout's minimum
    // gives the height at that minimum.
    return Layout(WidthNeeded(width)).Height;
}

std::int32_t CSpeech::WidthNeeded(std::int32_t available) const
{
    // Never narrower than the layout's minimum width, e.g. an available width of 5000 with a
    // minimum of 8000 gives 8000.
    return std::max(available, Layout(available).MinimumWidth);
}

// Chart set-up.

void CSpeech::InitializeSpeechChart(std::int32_t options)
{
    // The order matters: the grid sets the margins and the height-per-width ratio that LayOut uses
    // to size the chart, so it must be applied and laid out before the curves are drawn again on
    // the new axis.
    m_grid = SpeechChartGridFor(options);
    ApplyChartGrid();
    m_chartInitialized = true;
    LayOut();
    // The data's curves on the new axis; what they lack was told when the
    // data was shown.
    ClearCurves();
    DrawCurves();
}

void CSpeech::ApplyChartGrid()
{
    lumenplot::IChart& chart = m_chart->chart();
    // Automatic redraw is off while the axis changes, so the chart is not drawn after each
    // setting; it is turned back on and refreshed at the end.
    raiseOnFailure(chart.put_AutoRedraw(VARIANT_FALSE), kChartSource);
    raiseOnFailure(chart.put_LeftMargin(m_grid.LeftMargin), kChartSource);
    raiseOnFailure(chart.put_RightMargin(m_grid.RightMargin), kChartSource);
    raiseOnFailure(chart.put_TopMargin(m_grid.TopMargin), kChartSource);
    raiseOnFailure(chart.put_BottomMargin(m_grid.BottomMargin), kChartSource);
    raiseOnFailure(chart.put_XMin(m_grid.XMin), kChartSource);
    raiseOnFailure(chart.put_XMax(m_grid.XMax), kChartSource);
    // Custom grid-line modes make the chart draw the lines that ReplaceGridLines gives it.
    raiseOnFailure(chart.put_XGridLineMode(lumenplot::grid_UseCustom), kChartSource);
    raiseOnFailure(chart.put_YGridLineMode(lumenplot::grid_UseCustom), kChartSource);
    raiseOnFailure(chart.put_YMin(m_grid.YMin), kChartSource);
    raiseOnFailure(chart.put_YMax(m_grid.YMax), kChartSource);
    raiseOnFailure(chart.put_YLabelPosition(lumenplot::grid_OnLeft), kChartSource);

    // The old axis's labels are cleared first; otherwise they would stay beside the new ones.
    raiseOnFailure(chart.ClearXLabels(), kChartSource);
    raiseOnFailure(chart.ClearYLabels(), kChartSource);
    ReplaceGridLines(chart, m_grid.XGridLines, m_grid.YGridLines);
    for (const SpeechScoreLabel& label : m_grid.YLabels)
        raiseOnFailure(chart.AddYLabel(label.Position, label.Label), kChartSource);

    raiseOnFailure(chart.put_UseSymbolToLineBuffer(VariantBool(m_grid.UseSymbolToLineBuffer)), kChartSource);
    // The row of level labels belongs to one axis: a new axis draws it anew.
    lumenplot::VARIANT_BOOL removed = VARIANT_FALSE;
    // Whether the line existed is not checked: a chart without the row is removed from without
    // error.
    raiseOnFailure(ChartLines(chart)->Remove(kLevelLabelLine, &removed), kChartSource);
    if (m_grid.LevelLabelRow)
        AddXAxisLabelLine(chart);
    raiseOnFailure(chart.put_AutoRedraw(VARIANT_TRUE), kChartSource);
    raiseOnFailure(chart.Refresh(), kChartSource);
}

// Underlays.

void CSpeech::DisplayMetaFileInChart(const std::string& strFile, bool blnRenderAboveGrid)
{
    lumenplot::IChart& chart = m_chart->chart();
    raiseOnFailure(chart.put_MetaFilename(strFile), kChartSource);
    raiseOnFailure(chart.put_DrawMetafileOverGrid(VariantBool(blnRenderAboveGrid)), kChartSource);
    raiseOnFailure(chart.Refresh(), kChartSource);
}

void CSpeech::SetChartUnderlay(std::int32_t auNewUnderlay)
{
    lumenplot::IChart& chart = m_chart->chart();
    // The number is handed to the chart as its underlay type, and the chart is refreshed to draw
    // it.
    raiseOnFailure(chart.put_Underlay(static_cast<lumenplot::TAudiologicalUnderlays>(auNewUnderlay)), kChartSource);
    raiseOnFailure(chart.Refresh(), kChartSource);
}

// Layout.

SpeechLayout CSpeech::Layout(std::int32_t width) const
{
    SpeechLayoutInput input;
    input.Width = width;
    // The chart and its axis proportions count only in mode 1; the other inputs size the panels of
    // both modes.
    input.ShowChart = m_mode == 1;
    input.ShowAxisCaptions = m_grid.ShowAxisCaptions;
    input.ShowGraphTable = m_showGraphTable;
    input.ShowPureToneAverage = m_showPureToneAverage;
    input.ShowNotes = m_showNotes;
    input.PlotHeightPerWidth = (m_grid.YMax - m_grid.YMin) / (m_grid.XMax - m_grid.XMin);
    input.ChartMarginsAcross = static_cast<int>(m_grid.LeftMargin + m_grid.RightMargin);
    input.ChartMarginsDown = static_cast<int>(m_grid.TopMargin + m_grid.BottomMargin);
    // The palette's height depends on the width the layout gives it, so it is passed as a function
    // of that width.
    input.PaletteHeight = [this](int paletteWidth) { return palSpeech->HeightNeeded(paletteWidth); };
    input.TableHeight = tblSpeechView->Height();
    // Heights of only the tables in use, in order; LayOut places table i at EntryTables[i].
    for (std::size_t index = 0; index < m_tablesInUse; ++index)
        input.EntryTableHeights.push_back(tblSpeech[index]->Height());
    input.AverageHeight = ptaSpeech->HeightNeeded();
    input.NotesHeight = notSpeech->Height();
    return LayOutSpeech(input);
}

void CSpeech::LayOut()
{
    const SpeechLayout layout = Layout(Width());
    const bool chartMode = m_mode == 1;

    // Outside mode 1 the chart is hidden and not moved.
    m_chart->widget()->setVisible(chartMode);
    if (chartMode)
        m_chart->Move(layout.Chart);
    for (QWidget* caption : std::initializer_list<QWidget*>{lblSpeechXAxis, lblSpeechYAxis})
        caption->setVisible(chartMode && m_grid.ShowAxisCaptions);
    // Hidden parts are still placed, so they sit right when a later mode shows them.
    Place(*lblSpeechYAxis, layout.ScoreCaption);
    Place(*lblSpeechXAxis, layout.LevelCaption);
    for (QWidget* part : std::initializer_list<QWidget*>{palSpeech, butBinaural, lblEar})
        part->setVisible(chartMode);
    Place(*palSpeech, layout.Palette);
    Place(*butBinaural, layout.BinauralButton);
    Place(*lblEar, layout.EarLabel);
    tblSpeechView->setVisible(chartMode && m_showGraphTable);
    Place(*tblSpeechView, layout.Table);

    lblTablesHeading->setVisible(!chartMode);
    Place(*lblTablesHeading, layout.Heading);
    // The add-tests link shows only in table mode, when no entry table is in use.
    lblAddTests->setVisible(!chartMode && m_tablesInUse == 0);
    Place(*lblAddTests, layout.AddTestsLink);
    // Tables past m_tablesInUse are hidden and left where they are.
    for (std::size_t index = 0; index < tblSpeech.size(); ++index) {
        const bool shown = !chartMode && index < m_tablesInUse;
        tblSpeech[index]->setVisible(shown);
        if (shown)
            Place(*tblSpeech[index], layout.EntryTables[index]);
    }

    // The average and notes panels show in both modes, each by its own property.
    ptaSpeech->setVisible(m_showPureToneAverage);
    notSpeech->setVisible(m_showNotes);
    if (m_showPureToneAverage)
        Place(*ptaSpeech, layout.Average);
    if (m_showNotes)
        Place(*notSpeech, layout.Notes);
}

void CSpeech::resizeEvent(QResizeEvent* event)
{
    // The base handles the resize first; the layout then runs at the new width.
    UserControl::resizeEvent(event);
    LayOut();
}

// Captions.

std::string CSpeech::Text(std::int32_t id) const
{
    // With no loader every caption is empty, so LoadStrings run before LanguageLoader leaves blank
    // captions.
    return m_languageLoader ? m_languageLoader->LoadResString(id) : std::string();
}

void CSpeech::ApplyEntryTableCaptions(SpeechTable& table) const
{
    table.LeftEarCaption(Text(TR_LEFT));
    table.RightEarCaption(Text(TR_RIGHT));
    table.BinauralEarCaption(Text(TR_BINAURAL));
    table.ScoreCaption(kScoreCaption);
    table.dBCaption(Text(TR_DB));
    table.MaskCaption(Text(TR_MASK));
    table.NoiseCaption(Text(TR_NOISE));
    // The table is redrawn once, after all its captions are set.
    table.Refresh();
}

void CSpeech::LoadStrings()
{
    // Every entry table gets captions, including those not in use, so a table put to use later
    // already has them.
    for (SpeechTable* table : tblSpeech)
        ApplyEntryTableCaptions(*table);

    // Rows 0 to 2 of the graph table hold level, score and masking.
    tblSpeechView->RowCaption(0, Text(TR_DB_LEVEL));
    tblSpeechView->RowCaption(1, kScoreCaption);
    tblSpeechView->RowCaption(2, Text(TR_MASKING));
    tblSpeechView->MaskCaption(Text(TR_MASKING));
    tblSpeechView->NoiseCaption(Text(TR_NOISE));
    tblSpeechView->TableCaption(Text(TR_TEST_DATA_TABLE));

    butBinaural->Caption(Text(TR_BINAURAL));
    ApplyEarCaption();
    lblSpeechXAxis->setText(QString::fromStdString(Text(TR_DB_HL)));
    lblSpeechYAxis->Caption(Text(TR_PCT_SCORE));
    lblTablesHeading->setText(QString::fromStdString(Text(TR_SPEECH_TEST_TABLES)));
    // The translated text is HTML-escaped so characters such as < or & stay text inside the link.
    lblAddTests->setText(QStringLiteral("<a href=\"add\">%1</a>")
                             .arg(QString::fromStdString(Text(TR_CLICK_HERE_TO_ADD_TESTS)).toHtmlEscaped()));

    // The palette and the average panel take their captions from the same loader, which may be
    // null.
    LoadPaletteCaptions(*palSpeech, m_languageLoader.get());
    LoadAverageCaptions(*ptaSpeech, m_languageLoader.get());
}

}  // namespace brisance
