#pragma once
// Lines Class: a collection of lines keyed by line id, ascending, holding one
// reference to each. A chart's collection shares the chart's stale mark with
// the lines it holds: adding or removing a line, or changing one, shows at the
// chart's next paint.

#include "CLine.h"
#include "PelmTolvaneChart/ILines.h"
#include "StaleMark.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace lumenplot {

// ILines' members as dispatch sees them.
std::span<const platform::com::DispatchMember<ILines>> linesMembers();

class CLines final : public platform::com::Object<platform::com::Dispatched<ILines, linesMembers>> {
public:
    // A collection of the chart with this mark, or of no chart (no mark).
    explicit CLines(std::shared_ptr<StaleMark> picture = nullptr) : m_picture(std::move(picture)) {}

    // The lines' data ascending by line id, for drawing.
    std::vector<const LineData*> data() const;

    HRESULT get__NewEnum(platform::com::IUnknown** enumerator) override;
    HRESULT Item(std::int32_t LineID, ILine** line) override;
    HRESULT Add(std::int32_t NewLineID, ILine** line) override;
    HRESULT Clear() override;
    HRESULT ItemExist(std::int32_t LineID, VARIANT_BOOL* exist) override;
    HRESULT Remove(std::int32_t LineID, VARIANT_BOOL* success) override;

private:
    const std::shared_ptr<StaleMark> m_picture;
    std::map<std::int32_t, platform::com::ComPtr<CLine>> m_lines;
};

}  // namespace lumenplot
