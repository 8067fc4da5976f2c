#pragma once
// Line Class: one chart line. A line lives while it is referenced; a
// container that still holds a line its collection let go may keep using it.
// A change to a line that a chart holds shows at the chart's next paint.

#include "LineData.h"
#include "StaleMark.h"
#include "PelmTolvaneChart/ILine.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Object.h"

#include <memory>
#include <span>

namespace lumenplot {

// ILine's members as dispatch sees them.
std::span<const platform::com::DispatchMember<ILine>> lineMembers();

class CLine final : public platform::com::Object<platform::com::Dispatched<ILine, lineMembers>> {
public:
    // A line of the chart with this mark, or of no chart (no mark). A line
    // its collection let go shows nowhere; its changes still set the mark,
    // which costs one needless picture at most.
    explicit CLine(std::int32_t id = 0, std::shared_ptr<StaleMark> picture = nullptr)
        : m_id(id), m_picture(std::move(picture))
    {
    }

    const LineData& data() const { return m_data; }

    HRESULT get_LineColor(OLE_COLOR* colour) override;
    HRESULT put_LineColor(OLE_COLOR colour) override;
    HRESULT AddPoint(double X, double Y, std::int32_t SymbolID, VARIANT_BOOL newVal, const std::string& SymbolString) override;
    HRESULT get_LineID(std::int32_t* id) override;
    HRESULT RemovePoint(double X) override;
    HRESULT get_Visible(VARIANT_BOOL* visible) override;
    HRESULT put_Visible(VARIANT_BOOL visible) override;
    HRESULT get_LineStyle(std::int32_t* style) override;
    HRESULT put_LineStyle(std::int32_t style) override;
    HRESULT get_LineWidth(std::int32_t* width) override;
    HRESULT put_LineWidth(std::int32_t width) override;
    HRESULT Clear() override;
    HRESULT get_ShowXValueBySymbol(VARIANT_BOOL* show) override;
    HRESULT put_ShowXValueBySymbol(VARIANT_BOOL show) override;

private:
    // Stores a value that shows in the picture.
    template <class T>
    HRESULT change(T& stored, const T& value)
    {
        stored = value;
        markStale(m_picture);
        return platform::com::S_OK;
    }

    const std::int32_t m_id;
    const std::shared_ptr<StaleMark> m_picture;
    LineData m_data;
};

}  // namespace lumenplot
