// Walks the main canvas in drawing order for what shows and takes presses, and
// along each hidden element's chain for where it would stand; projects each
// cell's tile and first rings through the main camera.
#include "content/ScreenLayoutReport.h"

#include "board/RingsGridManager.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIElements.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace tintrove {

namespace {

// A cell's tile and the first rings on it.
constexpr float CellHalf = 0.47f;
// The box measured for a cell is 0.94 by 0.94 across and 0.25 high, standing on the cell's
// position, since its corners start at a height of 0.
constexpr float CellHeight = 0.25f;

// Starts inside out, so the first point added becomes both corners. FromTop means nothing before
// that, so callers add their points first.
struct Bounds {
    Vec2 Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 Max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void Add(Vec2 point) {
        Min = {std::min(Min.x, point.x), std::min(Min.y, point.y)};
        Max = {std::max(Max.x, point.x), std::max(Max.y, point.y)};
    }
    // Screen pixels have their origin at the lower left; the report's at the top left.
    PixelRect FromTop(float screenHeight) const {
        // The upper edge is the larger y, so it gives the top. On a screen 1000 high, a box from y
        // 100 to y 300 comes out at Y 700 with height 200.
        return {Min.x, screenHeight - Max.y, Max.x - Min.x, Max.y - Min.y};
    }
};

// Climbs the parents and puts each name in front, so the path starts at the topmost ancestor.
// Siblings with the same name share a path.
std::string PathOf(const SceneNode& node) {
    std::string path = node.GetName();
    for (const SceneNode* at = node.GetParent(); at != nullptr; at = at->GetParent()) {
        path.insert(0, at->GetName() + "/");
    }
    return path;
}

// Looks only at the node's own parts, so a bare container of visible children does not draw. Alpha
// inherited from parents is not looked at here; Enter has already turned away nodes that are faded
// out.
bool Draws(const SceneNode& node) {
    const auto* image = node.GetComponent<UIImage>();
    const auto* label = node.GetComponent<TextLabel>();
    return (image != nullptr && image->IsEnabled() && image->Color.a > 0.0f) ||
           (label != nullptr && label->IsEnabled() && !label->Text.empty() &&
            label->Color.a > 0.0f);
}

// Writes `interactable` only when it returns true, so the caller must give it a value first.
bool IsControl(const SceneNode& node, bool& interactable) {
    if (const auto* button = node.GetComponent<Button>();
        button != nullptr && button->IsEnabled()) {
        interactable = button->Interactable;
        return true;
    }
    if (const auto* slider = node.GetComponent<Slider>();
        slider != nullptr && slider->IsEnabled()) {
        interactable = slider->Interactable;
        return true;
    }
    return false;
}

// The shown elements, as the canvas walk that draws them places them.
class ShownFinder : public UIVisitor {
public:
    float ScreenHeight = 0.0f;
    const UIInputSystem* Input = nullptr;
    std::map<const SceneNode*, UiElementPlace> Found;

    // A node with no alpha left gets no entry in Found, and CollectElements then reports it as not
    // shown.
    bool Enter(const SceneNode& node, const UIPlacement& placement) override {
        if (placement.Alpha <= 0.0f) {
            return false;
        }
        Bounds bounds;
        // All four corners are projected because the placement may turn the rectangle, and then
        // any corner can be the outermost.
        for (const Vec2 corner :
             {placement.Min, placement.Max, Vec2{placement.Min.x, placement.Max.y},
              Vec2{placement.Max.x, placement.Min.y}}) {
            const Vec3 point = placement.Point(corner);
            bounds.Add({point.x, point.y});
        }
        bool interactable = false;
        const bool control = IsControl(node, interactable);
        UiElementPlace place;
        place.Rect = bounds.FromTop(ScreenHeight);
        place.Shown = true;
        // A control counts as drawing even when its picture sits on a child node.
        place.Draws = control || Draws(node);
        // The control's own switch and the two states from its placement must all agree. On a
        // canvas without an input system this alone decides.
        place.Presses =
            control && interactable && placement.Interactable && placement.BlocksRaycasts;
        // A control under a popup's panel or a backdrop takes no press.
        if (place.Presses && Input != nullptr) {
            // Taken from the bounds before they are flipped, as the input system is asked in
            // pixels from the lower left. Only this one point is tried: a button from x 100 to x
            // 300 is tested at 200, so a panel covering just its edge does not count against it.
            const Vec2 middle = (bounds.Min + bounds.Max) * 0.5f;
            const auto* button = node.GetComponent<Button>();
            place.Presses = button != nullptr
                                ? Input->FindButtonAt(middle) == button
                                : Input->FindSliderAt(middle) == node.GetComponent<Slider>();
        }
        // Path is still empty here; CollectElements fills it in. The key is the node's address, so
        // the tree must not change between the two walks.
        Found[&node] = place;
        return true;
    }
};

// Visits the whole tree, hidden nodes included, and lists each parent before its children. A node
// without a UIRect gets no entry, but its children are still visited.
void CollectElements(const SceneNode& node, const ShownFinder& shown, float screenHeight,
                     std::vector<UiElementPlace>& elements) {
    if (node.GetComponent<UIRect>() != nullptr) {
        UiElementPlace place;
        if (const auto found = shown.Found.find(&node); found != shown.Found.end()) {
            // Only nodes the canvas walk reached bring their flags along. The others keep all
            // three false and get just a rectangle, which stays zero if the layout has none to
            // give.
            place = found->second;
        } else if (const std::optional<UILayout::ScreenBox> box = UILayout::GetScreenRect(node)) {
            Bounds bounds;
            bounds.Add(box->Min);
            bounds.Add(box->Max);
            place.Rect = bounds.FromTop(screenHeight);
        }
        place.Path = PathOf(node);
        elements.push_back(std::move(place));
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        CollectElements(node.GetChild(i), shown, screenHeight, elements);
    }
}

void WriteString(std::ostream& out, const std::string& text) {
    out << '"';
    for (const char c : text) {
        // A quote or backslash would end or alter the JSON string, so it gets a backslash in
        // front.
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

void WriteRect(std::ostream& out, const PixelRect& rect) {
    // Whole tenths of a pixel: enough to compare, short to read.
    const auto tenth = [](float value) {
        // 12.34 becomes 123 and then 12.3. Dividing as double keeps the float's stray digits out
        // of the text.
        return static_cast<double>(std::lround(value * 10.0f)) / 10.0;
    };
    out << '[' << tenth(rect.X) << ',' << tenth(rect.Y) << ',' << tenth(rect.Width) << ','
        << tenth(rect.Height) << ']';
}

} // namespace

// The pixel of slack is taken off the far edges: with a right edge at 100, a neighbour starting at
// 99 does not overlap and one starting at 98 does. A rectangle of no size well within another
// still counts.
bool PixelRect::Overlaps(const PixelRect& other) const {
    return X < other.Right() - 1.0f && other.X < Right() - 1.0f && Y < other.Bottom() - 1.0f &&
           other.Y < Bottom() - 1.0f;
}

// Each side may stick out by up to a pixel, so rounding does not fail a fit: against a right edge
// of 100, 100.8 passes and 101.5 does not.
bool PixelRect::Inside(const PixelRect& other) const {
    return X >= other.X - 1.0f && Y >= other.Y - 1.0f && Right() <= other.Right() + 1.0f &&
           Bottom() <= other.Bottom() + 1.0f;
}

// Needs the full path, and gives the first match or null. The pointer leads into Elements, so it
// lasts only while that list is unchanged.
const UiElementPlace* ScreenLayoutReport::Find(const std::string& path) const {
    const auto found =
        std::find_if(Elements.begin(), Elements.end(),
                     [&path](const UiElementPlace& place) { return place.Path == path; });
    return found != Elements.end() ? &*found : nullptr;
}

ScreenLayoutReport ReportScreenLayout(const Scene& scene, const GameSceneRefs& refs) {
    ScreenLayoutReport report;
    const Screen& screen = scene.GetScreen();
    report.Width = screen.Width;
    report.Height = screen.Height;
    const auto height = static_cast<float>(screen.Height);
    // The safe area is flipped like the bounds: on a screen 2000 high, one starting at 50 with
    // height 1850 has its top at 100.
    report.SafeArea = {screen.SafeArea.X, height - screen.SafeArea.Y - screen.SafeArea.Height,
                       screen.SafeArea.Width, screen.SafeArea.Height};
    const RefGOManager* hub = refs.Hub.Get();
    // Without a hub, the report still holds the screen's size and safe area.
    if (hub == nullptr) {
        return report;
    }
    if (const Canvas* canvas = hub->MainCanvas.Get()) {
        ShownFinder shown;
        shown.ScreenHeight = height;
        shown.Input = canvas->GetNode().GetComponent<UIInputSystem>();
        // Must run before CollectElements, which reads what this walk puts in Found.
        LayOutCanvas(*canvas, shown);
        CollectElements(canvas->GetNode(), shown, height, report.Elements);
    }
    const RingsGridManager* board = hub->RingsGridMgr.Get();
    const Camera* camera = refs.MainCamera.Get();
    if (board != nullptr && camera != nullptr && board->HasBoard()) {
        // Cells are listed row by row, with x running fastest.
        for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
            for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
                const Vec3 centre = board->GetGridCellWorldPos(x, y);
                // Takes in all eight corners of the cell's box, as the camera's angle decides
                // which of them end up outermost on the screen.
                Bounds bounds;
                for (const float dx : {-CellHalf, CellHalf}) {
                    for (const float dy : {0.0f, CellHeight}) {
                        for (const float dz : {-CellHalf, CellHalf}) {
                            const Vec3 point =
                                camera->WorldToScreenPoint(centre + Vec3{dx, dy, dz});
                            bounds.Add({point.x, point.y});
                        }
                    }
                }
                report.Cells.push_back({x, y, bounds.FromTop(height)});
            }
        }
    }
    return report;
}

void WriteScreenLayoutJson(std::ostream& out, const ScreenLayoutReport& report) {
    out << "{\"size\":[" << report.Width << ',' << report.Height << "],\"safeArea\":";
    WriteRect(out, report.SafeArea);
    out << ",\"elements\":[";
    for (size_t i = 0; i < report.Elements.size(); ++i) {
        const UiElementPlace& place = report.Elements[i];
        // The comma goes before every entry but the first, so none trails at the end, and each
        // entry starts on its own line.
        out << (i == 0 ? "" : ",") << "\n{\"path\":";
        WriteString(out, place.Path);
        out << ",\"rect\":";
        WriteRect(out, place.Rect);
        // Written as words because a stream prints a bool as 1 or 0, which JSON reads as a number.
        out << ",\"shown\":" << (place.Shown ? "true" : "false")
            << ",\"draws\":" << (place.Draws ? "true" : "false")
            << ",\"presses\":" << (place.Presses ? "true" : "false") << '}';
    }
    out << "],\"cells\":[";
    for (size_t i = 0; i < report.Cells.size(); ++i) {
        const CellPlace& cell = report.Cells[i];
        out << (i == 0 ? "" : ",") << "\n{\"x\":" << cell.X << ",\"y\":" << cell.Y << ",\"rect\":";
        WriteRect(out, cell.Rect);
        out << '}';
    }
    out << "]}\n";
}

} // namespace tintrove
