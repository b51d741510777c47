#include "engine/render/Graphics.h"

#include "engine/EngineLog.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

namespace fizzmere {
namespace {

/// Every list keeps its memory from frame to frame.
class FrameBuilder
{
public:
    /// The busiest levels draw about eleven thousand vertices in a frame, mostly particles. Were the list to grow to
    /// them as a vector does, the frame that doubled its vertices would copy them all into fresh memory, whose every
    /// page the system must then hand over in that one frame.
    FrameBuilder() { list.Reserve(MostVerticesExpected, MostVerticesExpected * 3 / 2); }

    const DrawList& List() const { return list; }

    void Build()
    {
        ++frame;
        list.Clear();
        items.clear();
        for (const Ref<SceneObject>& root : Scene::Roots())
            Gather(*root);
        SortItems();

        SortCameras();
        for (std::size_t place = 0; place < cameras.size(); ++place)
            if (const Ref<Camera> camera = cameras[place].Lock(); camera && camera->IsActiveAndEnabled())
                DrawThrough(*camera, place + 1 < cameras.size());
        items.clear();
        held.clear();
    }

private:
    static constexpr std::size_t MostVerticesExpected = 16384;

    /// Until a camera's AfterRender handlers run, nothing but the frame's drawing runs, which changes no scene; until
    /// then the items need not own their renderers, which spares every item two changes of a shared count.
    struct Item
    {
        Renderer* renderer = nullptr;
        Vector3 position;
        LayerMask layer = 0;
        /// The render queue, then the sorting order, in one number that compares as the two do.
        std::uint64_t order = 0;
        std::size_t placeInHierarchy = 0;
    };

    static std::uint64_t OrderOf(int queue, int sortingOrder)
    {
        // Flipping the sign bit makes the unsigned order that of the signed numbers.
        const auto unsignedOf = [](int value) {
            return std::uint64_t{static_cast<std::uint32_t>(value) ^ 0x80000000u};
        };
        return unsignedOf(queue) << 32 | unsignedOf(sortingOrder);
    }

    /// A number whose order is that of the z from far to near. The two zeros are one, as they compare equal; a z is
    /// never not-a-number here.
    static std::uint32_t FarToNear(float z)
    {
        const auto bits = std::bit_cast<std::uint32_t>(z == 0 ? 0.f : z);
        const std::uint32_t nearToFar = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
        return ~nearToFar;
    }

    /// By render queue, sorting order, world z from far to near, and hierarchy; the last makes the order total, so
    /// the order is the one that comparing the items field by field gives. Each item gets one number that holds the
    /// four, ending in its place in `items`, and the numbers are sorted, which moves far less memory than sorting the
    /// items themselves.
    void SortItems()
    {
        drawOrder.clear();
        const std::size_t drawnBefore = std::exchange(latestCount, 0);
        if (!SortNarrowKeys(drawnBefore))
            SortWideKeys();
    }

    void SortWideKeys()
    {
        wideKeys.clear();
        for (const Item& item : items)
            wideKeys.push_back(static_cast<unsigned __int128>(item.order) << 64 |
                               static_cast<std::uint64_t>(FarToNear(item.position.z)) << 32 |
                               static_cast<std::uint32_t>(item.placeInHierarchy));
        std::ranges::sort(wideKeys);
        for (const unsigned __int128 key : wideKeys)
            drawOrder.push_back(static_cast<std::uint32_t>(key));
    }

    /// A frame mostly holds few render queues and sorting orders, those of a handful of views. Then each item's rank
    /// among them, its z and its place fit one 64-bit number, which sorts in about half the work of two and keeps the
    /// same order. Gives false, having sorted nothing, when they do not fit.
    bool SortNarrowKeys(std::size_t drawnBefore)
    {
        constexpr std::size_t MostOrders = 256;
        if (items.empty())
            return true;
        orders.clear();
        std::uint64_t lastOrder = 0;
        for (const Item& item : items)
            if (orders.empty() || item.order != lastOrder)
            {
                lastOrder = item.order;
                if (std::ranges::find(orders, lastOrder) != orders.end())
                    continue;
                if (orders.size() == MostOrders)
                    return false;
                orders.push_back(lastOrder);
            }
        std::ranges::sort(orders);

        const auto bitsFor = [](std::size_t count) { return std::bit_width(count > 0 ? count - 1 : 0); };
        const int placeBits = bitsFor(items.size());
        if (bitsFor(orders.size()) + placeBits > 32)
            return false;

        narrowKeys.clear();
        std::uint64_t rank = 0;
        lastOrder = orders.front();
        for (const Item& item : items)
        {
            if (item.order != lastOrder)
            {
                lastOrder = item.order;
                rank = static_cast<std::uint64_t>(std::ranges::lower_bound(orders, lastOrder) - orders.begin());
            }
            narrowKeys.push_back(rank << (32 + placeBits) |
                                 static_cast<std::uint64_t>(FarToNear(item.position.z)) << placeBits |
                                 item.placeInHierarchy);
        }
        const std::span<const std::uint64_t> sorted = SortFromTheLatestOrder(drawnBefore);
        // Each item's renderer keeps its place in the order of drawing, for the next frame's sort.
        const std::uint64_t placeMask = (std::uint64_t{1} << placeBits) - 1;
        latestCount = sorted.size();
        drawOrder.resize(sorted.size());
        std::uint32_t* const order = drawOrder.data();
        for (std::size_t place = 0; place < sorted.size(); ++place)
        {
            const auto at = static_cast<std::uint32_t>(sorted[place] & placeMask);
            order[place] = at;
            items[at].renderer->drawnPlace = frame << 32 | place;
        }
        return true;
    }

    /// Sorts `narrowKeys`, which are in the items' order, and gives them sorted. Most items were drawn by the latest
    /// frame too, mostly in the same order: those go in that order first, which an insertion sort then mends, and the
    /// new ones are sorted apart and merged in. Every key differs from the others, so any sort gives the one order;
    /// when much has moved, a sort of them all costs less.
    std::span<const std::uint64_t> SortFromTheLatestOrder(std::size_t drawnBefore)
    {
        // No key is all ones: its z part never is, since a z is never not-a-number.
        constexpr std::uint64_t Empty = ~std::uint64_t{0};
        latestOrder.assign(drawnBefore, Empty);
        fresh.clear();
        // Whether it was drawn in the latest frame, and where, in one comparison.
        const std::uint64_t latestFrame = (frame - 1) << 32;
        for (std::size_t at = 0; at < items.size(); ++at)
        {
            const std::uint64_t place = items[at].renderer->drawnPlace - latestFrame;
            // A copy of a renderer may carry the place of the one that it was made from.
            if (place < drawnBefore && latestOrder[place] == Empty)
                latestOrder[place] = narrowKeys[at];
            else
                fresh.push_back(narrowKeys[at]);
        }

        std::uint64_t* const keys = latestOrder.data();
        std::size_t kept = 0;
        std::size_t stepsLeft = narrowKeys.size() + 16;
        for (std::size_t at = 0; at < drawnBefore; ++at)
        {
            const std::uint64_t key = keys[at];
            if (key == Empty)
                continue;
            std::size_t to = kept++;
            for (; to > 0 && keys[to - 1] > key; --to)
            {
                keys[to] = keys[to - 1];
                if (--stepsLeft == 0)
                {
                    std::ranges::sort(narrowKeys);
                    return narrowKeys;
                }
            }
            keys[to] = key;
        }
        latestOrder.resize(kept);
        if (fresh.empty())
            return latestOrder;
        std::ranges::sort(fresh);
        std::ranges::merge(latestOrder, fresh, narrowKeys.begin());
        return narrowKeys;
    }

    /// Depth first, each object before its children, without a call for each. The scene's lists hold no empty handle,
    /// so the walk takes their targets without asking.
    void Gather(const SceneObject& top)
    {
        const SceneObject* object = &top;
        unvisited.clear();
        for (;;)
        {
            if (object->IsActiveSelf())
            {
                if (object->HasRenderers())
                    TakeRenderers(*object);
                if (const auto& children = object->ChildList(); !children.empty())
                {
                    unvisited.push_back({children.data() + 1, children.data() + children.size()});
                    object = children.front().Get();
                    continue;
                }
            }
            while (!unvisited.empty() && unvisited.back().first == unvisited.back().second)
                unvisited.pop_back();
            if (unvisited.empty())
                return;
            object = (unvisited.back().first++)->Get();
        }
    }

    void TakeRenderers(const SceneObject& object)
    {
        for (const Ref<Component>& component : object.ComponentList())
        {
            Component* const taken = component.Get();
            if (!taken->IsRenderer() || !taken->IsActiveAndEnabled())
                continue;
            auto* renderer = static_cast<Renderer*>(taken);
            const Vector3 position = object.Position();
            if (std::isnan(position.z))
                continue;
            const auto& materials = renderer->SharedMaterials();
            const int queue =
                !materials.empty() && materials[0] ? materials[0]->GetRenderQueue() : RenderQueue::Transparent;
            items.push_back({renderer, position, MaskOfLayer(object.Layer()), OrderOf(queue, renderer->SortingOrder()),
                             items.size()});
        }
    }

    /// By insertion, which is stable and, unlike std::stable_sort, allocates nothing.
    void SortCameras()
    {
        const auto order = [](const Weak<Camera>& camera) { return std::pair(!camera->targetTexture, camera->depth); };
        cameras.clear();
        for (const Weak<Camera>& camera : Camera::All())
            cameras.insert(std::ranges::upper_bound(cameras, order(camera), {}, order), camera);
    }

    /// `isFollowed` when another camera may draw after this one.
    void DrawThrough(Camera& camera, bool isFollowed)
    {
        const Vector3 eye = camera.Owner()->Position();
        const Vector3 forward = camera.Owner()->Rotation() * Vector3(0, 0, 1);

        list.BeginPass(camera);
        for (const std::uint32_t place : drawOrder)
        {
            const Item& item = items[place];
            if (!(item.layer & camera.cullingMask) || !item.renderer->IsActiveAndEnabled())
                continue;
            const float distance = glm::dot(item.position - eye, forward);
            if (distance >= camera.nearClipPlane && distance <= camera.farClipPlane)
                EngineLog::Guard([&] { item.renderer->DrawInto(list); });
        }
        // The handlers may destroy renderers that a later camera's items point at: from here on the items own them.
        if (isFollowed && camera.AfterRender.HasSubscribers())
            HoldRenderers();
        EngineLog::Guard([&] { camera.AfterRender.Raise(list); });
        list.EndPass();
    }

    void HoldRenderers()
    {
        if (!held.empty())
            return;
        held.reserve(items.size());
        for (const Item& item : items)
            held.emplace_back(item.renderer);
    }

    DrawList list;
    std::vector<Item> items;
    /// The items' renderers, owned once a camera's handlers may have changed the scene.
    std::vector<Ref<Renderer>> held;
    /// The children that the walk has still to enter, of each object on the way down to the current one.
    std::vector<std::pair<const Ref<SceneObject>*, const Ref<SceneObject>*>> unvisited;
    /// The items' places, in the order of drawing, and the keys that sort them.
    std::vector<std::uint32_t> drawOrder;
    std::vector<unsigned __int128> wideKeys;
    std::vector<std::uint64_t> narrowKeys;
    /// The keys of the items that the latest frame drew too, at their places there, and of those that it did not.
    std::vector<std::uint64_t> latestOrder;
    std::vector<std::uint64_t> fresh;
    /// How many items the latest frame sorted by their narrow keys, whose renderers hold their places; none when it
    /// sorted none so.
    std::size_t latestCount = 0;
    /// The frames built so far.
    std::uint64_t frame = 0;
    /// The render queues and sorting orders of the items, each once, in their order.
    std::vector<std::uint64_t> orders;
    std::vector<Weak<Camera>> cameras;
};

FrameBuilder builder;
int undrawnPictureReleases = 0;
bool areFramesShown = false;
int shownFrames = 0;

} // namespace

void Graphics::Render()
{
    builder.Build();
}

const DrawList& Graphics::Frame()
{
    return builder.List();
}

void Graphics::ReleaseUndrawnPictures()
{
    ++undrawnPictureReleases;
}

int Graphics::UndrawnPictureReleases()
{
    return undrawnPictureReleases;
}

void Graphics::ExpectShownFrames()
{
    areFramesShown = true;
}

void Graphics::CountShownFrame()
{
    ++shownFrames;
}

bool Graphics::AreFramesShown()
{
    return areFramesShown;
}

int Graphics::ShownFrames()
{
    return shownFrames;
}

} // namespace fizzmere
