/*
 * Lends out copies of scene objects and takes them back, so that a spawn makes a new copy only
 * when none is waiting. Each original has a stack of idle copies and may have a reserve behind it;
 * Lend draws on the stack, then on the reserve, and makes a copy last. A loan remembers its
 * original, which is how Despawn finds the stack to return the instance to. Copies ordered for
 * later wait as fills, which Update works off a few a frame. The handles are weak and others may
 * destroy what they point to, so entries are tested before use.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/scene/SceneObject.h"

#include <limits>
#include <utility>

namespace fizzmere {
namespace {

/// How many copies PreloadLater makes in a frame: a copy of an effect costs about a tenth of a quiet frame's work.
constexpr int CopiesAFrame = 2;

} // namespace

Weak<SpawnPool> SpawnPool::Create(std::string name)
{
    return SceneObject::Create(std::move(name))->AddComponent<SpawnPool>();
}

void SpawnPool::Preload(const Weak<SceneObject>& original, int count)
{
    auto& copies = idle[original];
    while (std::ssize(copies) < count)
        copies.push_back(NewIdleCopy(*original));
}

void SpawnPool::PreloadLater(const Weak<SceneObject>& original, int count)
{
    AddFill({original, count});
}

void SpawnPool::ReserveLater(const Weak<SceneObject>& original, int count, bool startsWhenTaken)
{
    AddFill({original, count, true, startsWhenTaken});
}

// Idle copies count too: with 2 idle and 1 reserved, a count of 5 makes two more. A destroyed
// original counts as done, so the loop never dereferences it.
void SpawnPool::Reserve(const Weak<SceneObject>& original, int count)
{
    while (!IsDone({original, count, true}))
        reserved[original].push_back(NewIdleCopy(*original));
}

// Equal orders merge into the larger count instead of adding up: 3 and then 5 leave one fill of 5,
// not 8. Orders that differ in kind stay apart.
void SpawnPool::AddFill(Fill fill)
{
    const auto same = [&](const Fill& other) {
        return other.original == fill.original && other.isReserve == fill.isReserve &&
               other.startsWhenTaken == fill.startsWhenTaken;
    };
    if (const auto found = std::ranges::find_if(fills, same); found != fills.end())
        found->count = std::max(found->count, fill.count);
    else
        fills.push_back(fill);
}

bool SpawnPool::IsDone(const Fill& fill)
{
    if (!fill.original)
        return true;
    // Because the idle copies count towards a reserve, moving a copy from the reserve to the idle
    // ones leaves this sum as it was.
    std::size_t ready = IdleCopies(fill.original).size();
    if (fill.isReserve)
    {
        auto& copies = reserved[fill.original];
        std::erase_if(copies, [](const Weak<SceneObject>& copy) { return !copy || copy->IsDoomed(); });
        ready += copies.size();
    }
    // The count is signed and the size is not; a plain comparison would turn a negative count into
    // a huge one and the fill would never be done.
    return std::cmp_greater_equal(ready, fill.count);
}

void SpawnPool::Update()
{
    for (int made = 0; made < CopiesAFrame && !fills.empty();)
    {
        // The reserve waits for the copies that a moment to come is known to need.
        const auto found = std::ranges::find(fills, false, &Fill::isReserve);
        const auto fill = found != fills.end() ? found : fills.begin();
        if (IsDone(*fill))
        {
            // Dropping a finished fill costs nothing of the frame's share. With 3 copies to
            // preload and none ready, the first frame makes two; the second makes the third, drops
            // the fill and has one copy left for the next fill.
            fills.erase(fill);
            continue;
        }
        // A preload takes what the reserve holds first, at the pace at which it would make copies.
        if (fill->isReserve && fill->startsWhenTaken)
            reserved[fill->original].push_back(unstarted.emplace_back(NewUnstartedCopy(*fill->original)));
        else if (fill->isReserve)
            reserved[fill->original].push_back(NewIdleCopy(*fill->original));
        else if (auto& copies = idle[fill->original]; !TakeFromReserve(fill->original, copies))
            copies.push_back(NewIdleCopy(*fill->original));
        ++made;
    }
}

Weak<SceneObject> SpawnPool::Spawn(const Weak<SceneObject>& original)
{
    const Weak<SceneObject> instance = Lend(original);
    instance->SetLocalPosition(original->LocalPosition());
    instance->SetLocalRotation(original->LocalRotation());
    instance->SetActive(true);
    return instance;
}

// The instance is still inactive while `prepare` runs, so whatever its parts do on being enabled
// already finds the place and the settings given here.
Weak<SceneObject> SpawnPool::Spawn(const Weak<SceneObject>& original, Vector3 position, Quaternion rotation,
                                   const std::function<void(SceneObject&)>& prepare)
{
    const Weak<SceneObject> instance = Lend(original);
    instance->SetPosition(position);
    instance->SetRotation(rotation);
    if (prepare)
        prepare(*instance);
    instance->SetActive(true);
    return instance;
}

void SpawnPool::Despawn(const Weak<SceneObject>& instance)
{
    const auto found = std::ranges::find(loans, instance, &Loan::instance);
    // Without the test for null, a null handle could match a loan whose instance has been
    // destroyed.
    if (!instance || found == loans.end())
        return;

    // The loan ends first, so a listener may despawn the instance again without harm.
    const Loan loan = *found;
    loans.erase(found);
    for (const auto& listener : loan.instance->GetComponentsInChildren<IDespawnListener>(Inactive::Include))
    {
        // An earlier listener may have destroyed a later one, hence the test.
        if (listener)
            listener->OnDespawned();
    }
    loan.instance->SetActive(false);
    // The borrower may have moved the instance under another parent; back under the pool it no
    // longer shares that parent's fate.
    loan.instance->SetParent(Owner(), Keep::Local);
    idle[loan.original].push_back(loan.instance);
}

// Cancels the pending fills first, or Update would make the copies anew. The whole reserve goes,
// whatever `count` is; only idle copies are kept up to it, and instances on loan stay out.
void SpawnPool::Shrink(const Weak<SceneObject>& original, int count)
{
    std::erase_if(fills, [&](const Fill& fill) { return fill.original == original; });
    if (const auto reserve = reserved.find(original); reserve != reserved.end())
    {
        for (const Weak<SceneObject>& copy : reserve->second)
            if (copy)
                copy->Destroy();
        reserved.erase(reserve);
        std::erase_if(unstarted, [](const Weak<SceneObject>& copy) { return !copy || copy->IsDoomed(); });
    }
    const auto found = idle.find(original);
    if (found == idle.end())
        return;
    std::vector<Weak<SceneObject>>& copies = found->second;
    // The dead must go before the counting, so that they don't take the place of usable copies and
    // the last entry can be dereferenced.
    std::erase_if(copies, [](const Weak<SceneObject>& copy) { return !copy || copy->IsDoomed(); });
    while (std::ssize(copies) > count)
    {
        copies.back()->Destroy();
        copies.pop_back();
    }
}

std::vector<Weak<SceneObject>> SpawnPool::Spawned() const
{
    std::vector<Weak<SceneObject>> instances;
    for (const Loan& loan : loans)
    {
        if (loan.instance)
            instances.push_back(loan.instance);
    }
    return instances;
}

// Null once the instance has been despawned, since the answer comes from the open loans.
Weak<SceneObject> SpawnPool::TemplateOf(const Weak<SceneObject>& instance) const
{
    const auto found = std::ranges::find(loans, instance, &Loan::instance);
    return found == loans.end() ? nullptr : found->original;
}

std::vector<Weak<SceneObject>>& SpawnPool::IdleCopies(const Weak<SceneObject>& original)
{
    auto& copies = idle[original];
    std::erase_if(copies, [](const Weak<SceneObject>& copy) { return !copy || copy->IsDoomed(); });
    return copies;
}

Weak<SceneObject> SpawnPool::NewIdleCopy(const SceneObject& original) const
{
    const Weak<SceneObject> copy = original.Copy(Owner());
    copy->SetActive(false);
    return copy;
}

// Deactivated before it joins the pool's object, so that its parts don't start on the way in;
// TakeFromReserve makes up for that. The Ref holds the copy until it has a parent.
Weak<SceneObject> SpawnPool::NewUnstartedCopy(const SceneObject& original) const
{
    const Ref<SceneObject> copy = original.CopyAsTemplate();
    copy->SetActive(false);
    copy->SetParent(Owner(), Keep::Local);
    return copy;
}

Weak<SceneObject> SpawnPool::Lend(const Weak<SceneObject>& original)
{
    // Others may have destroyed copies, whether idle or out. Only the copy to lend must be whole: the others are
    // looked over when the pool next counts them, and the loans once they may have doubled.
    auto& copies = idle[original];
    while (!copies.empty() && (!copies.back() || copies.back()->IsDoomed()))
        copies.pop_back();
    if (loans.size() >= 2 * loansAfterLastLook)
    {
        std::erase_if(loans, [](const Loan& loan) { return !loan.instance; });
        // The floor of 8 spares a pool with few loans a look at every spawn. If 10 loans remain,
        // the next look comes at 20, so its cost is spread over the spawns between.
        loansAfterLastLook = std::max<std::size_t>(loans.size(), 8);
    }

    if (copies.empty())
        TakeFromReserve(original, copies);
    // Makes a copy only if the reserve had none either, so there is one to take from the back.
    Preload(original, 1);
    const Weak<SceneObject> instance = copies.back();
    copies.pop_back();
    loans.push_back({instance, original});
    // An earlier borrower may have changed the scale, and neither Spawn sets it.
    instance->SetLocalScale(original->LocalScale());
    return instance;
}

bool SpawnPool::TakeFromReserve(const Weak<SceneObject>& original, std::vector<Weak<SceneObject>>& idleCopies)
{
    const auto found = reserved.find(original);
    if (found == reserved.end())
        return false;
    auto& copies = found->second;
    while (!copies.empty())
    {
        const Weak<SceneObject> copy = copies.back();
        copies.pop_back();
        if (!copy || copy->IsDoomed())
            continue;
        copy->SetSiblingIndex(std::numeric_limits<int>::max());
        // Its parts start where those of a copy made now would.
        if (std::erase(unstarted, copy) > 0 && original->IsActiveSelf())
        {
            // Switching it on and off gives the parts the start that NewIdleCopy gives them by
            // copying an active original. The copy has just left `unstarted`, so this happens
            // once; with an inactive original it is left out.
            copy->SetActive(true);
            copy->SetActive(false);
        }
        idleCopies.push_back(copy);
        return true;
    }
    return false;
}

} // namespace fizzmere
