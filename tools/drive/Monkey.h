#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "core/object/Ref.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::ui {
class UIButton;
}

namespace fizzmere::drive {

class Driver;

/// A restless player: taps, drags, back keys, resizes, clock jumps and trips to the background, at random but
/// repeatably for one seed. Now and then it changes how the phone's store, ad network and sign-in answer, and its clock
/// jumps move the stand-in backend's clock too, so that live events start and end. Back from the background it at
/// times comes through a notification or a link. A survey that it takes up it mostly answers to the end, and an event's
/// reward that waits on the event's own map it mostly goes to fetch before it leaves the game for days. It writes where
/// the game asks for a text. Where the screen leads on to the account, to sign in, sign out, change it or delete it,
/// or to the backup that support sent, it mostly goes on. In a level it now and then reaches for a booster, mostly one
/// that it has run out of. It never confirms a quit, and now and then takes progress from elsewhere, after which the
/// game closes and the run ends early; it throws when the game quits otherwise, or stops answering: input switched off,
/// or nothing left that a tap would reach, for over half a minute of play. A day or more away it spends as often in the
/// background as with the game left open, and back on the main map from an event's own map it at times leaves for a day
/// from there. It watches every frame that passes while it exists, whoever drives them.
class Monkey
{
public:
    static constexpr double StuckSeconds = 30;

    Monkey(Driver& driver, std::uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Prints which of the game's views it saw and which not, and how the levels ended, so that a run shows how far
    /// it got.
    void Run(int actions);

    /// Does as many actions, and says nothing; returns how many it did, fewer when the game closed after it took
    /// progress from elsewhere.
    int Play(int actions);

    /// Lets the game run for a while without touching it.
    void Watch(double seconds);

    /// How the levels that it played ended: "won", "lost", "continued" (moves bought after running out) and
    /// "quit" (to the map from the pause menu).
    const std::map<std::string, int>& LevelEnds() const { return levelEnds; }

    /// The names of the views that it has seen on the screen.
    const std::set<std::string>& ViewsSeen() const { return viewsSeen; }

private:
    /// How it plays the level on the screen, chosen anew for each level.
    enum class Mood
    {
        Keen,
        Careless,
        Restless,
    };

    void Act();
    bool CloseAnAd();
    bool AnswerASurvey();
    bool GoOnWithTheAccount();
    void TapAButton();
    bool TapALevel();
    bool TapABooster();
    void TapAnywhere();
    void Write();
    void Tap(Vector2 point);
    void Drag();
    void Resize();
    void JumpTheClock();
    /// Away, the game goes to the background for a day or more half the time, or always when the player leaves it.
    void JumpTheClock(int seconds, bool leaves = false);
    void StayWhileSigningIn();
    void VisitTheBackground();
    void TapANotification();
    void ChangeTheAnswers();
    void Pause();
    void RunFrames(int count);

    /// After every frame: notes how levels end, and throws when the game has stopped answering.
    void Observe();
    void NoteTheViews();
    std::string TemplateOf(const SceneObject& view);
    void FollowTheLevel();
    void OnLevelState(board::LevelSession& session);
    void CheckAnswering();

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(chance); }
    Vector2 AnyPoint();

    Driver& driver;
    std::mt19937_64 chance;
    double inputOffFor = 0;
    double withoutWayOutFor = 0;
    /// The names of the templates of the views seen.
    std::set<std::string> viewsSeen;
    /// Every template that the game ships whose root is a view, by its name, once it is needed.
    std::map<std::string, Ref<SceneObject>> shippedViews;
    EventToken viewToken = EventToken::None;
    /// How often it has pressed each button, by its path in the scene.
    std::map<std::string, int> presses;

    Weak<board::LevelSession> followed;
    EventToken followToken = EventToken::None;
    std::optional<int> lastLevelState;
    Mood mood = Mood::Restless;
    /// It has taken progress from another account or a backup, after which the game closes.
    bool tookProgress = false;
    /// It has won a level since it last came back to the map.
    bool wonALevel = false;
    /// It has been on an event's own map since the main map was last at rest.
    bool cameFromAnEventsMap = false;
    std::map<std::string, int> levelEnds;
};

} // namespace fizzmere::drive
