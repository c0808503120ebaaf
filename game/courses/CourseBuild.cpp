/*
 * Turns a parsed course document into a playable round: each piece goes to the kit by its type,
 * the waypoints are made and linked, and the round's spec is filled in for the bots, the flight
 * and the ceremony. Pieces are built in file order, since a sweeper may take its phase from an
 * earlier one and the door and block rows gather in the round as they come. The links are laid
 * after that because they run through those rows, and the start waypoints are looked up once the
 * named nodes exist.
 */
#include "game/courses/CourseFile.h"

#include <unordered_map>

#include "engine/core/Random.h"
#include "engine/render/Primitives.h"
#include "game/courses/CeremonyStage.h"
#include "game/courses/CourseFileValues.h"
#include "game/courses/CourseGraph.h"
#include "game/courses/CourseScenery.h"
#include "game/obstacles/Doorway.h"
#include "game/obstacles/Platform.h"
#include "game/rules/Tournament.h"

namespace romp {

using Json = nlohmann::ordered_json;
using namespace course_file;

namespace {

// Serves a single build: the phases and nodes gathered on the way belong to one document and are
// not cleared. The kit and the document are held by reference, so both must outlive it.
class Builder {
 public:
  Builder(CourseKit& kit, const CourseDoc& doc) : kit_(kit), doc_(doc) {}

  CourseRound Build() {
    CourseRound round;
    round.kind = doc_.kind;
    // The first stage listed sizes the field, even when the course lists several; with none listed
    // it is sized as a Beginning course.
    const LevelInfo::Type stage = doc_.stages.empty() ? LevelInfo::Type::Beginning : doc_.stages.front();
    const Tournament::StageRule rule = Tournament::Rule(stage);
    // Set before the pieces are built, because a start grid without a count of its own takes this
    // many spots.
    runners_ = rule.runners;
    kit_.FallPlane(doc_.fallPlane);
    for (const CoursePiece& piece : doc_.pieces) Piece(piece, round);
    // Reads the door and block rows the pieces left in the round, and fills the names that the
    // start waypoints below are found by.
    Graph(round);

    RoundSpec& spec = round.spec;
    // One runner is not a bot: a field of 8 gets 7.
    spec.bots = rule.runners - 1;
    spec.qualifiedTarget = rule.qualifiers;
    for (const std::string& name : doc_.round.startWaypoints) {
      if (Waypoint* w = NodeNamed(name)) spec.startWaypoints.emplace_back(w);
    }
    // Without a position in the file, the spec's own default stays.
    if (doc_.round.hasFlightStart) spec.flightStart = doc_.round.flightStart;
    if (doc_.round.hasFlightEnd) spec.flightEnd = doc_.round.flightEnd;
    spec.flightSeconds = doc_.round.flightSeconds;
    // The last piece's overrides are still on the kit here; this lays the ceremony's colours over
    // the course's plain style before the stage is built.
    Restyle(doc_.round.ceremonyStyle);
    spec.pedestals = BuildCeremonyStage(kit_, doc_.round.ceremonyFront, rule.runners, doc_.round.perRow);
    return round;
  }

 private:
  void Restyle(const Json& overrides) {
    // Starting again from the course's style each time keeps one piece's overrides from carrying
    // over to the next. This is why a piece without a style still has to come through here.
    kit_.style = doc_.style;
    if (!overrides.is_object()) return;
    for (const auto& [key, value] : overrides.items()) {
      Color* target = StyleField(kit_.style, key);
      Color c;
      // A key that names no style field, or a value that does not parse as a colour, leaves the
      // course's colour in place.
      if (target && value.is_string() && ParseColour(value.get<std::string>(), c)) *target = c;
    }
  }

  // The phase is a number, a string for a random draw, or an object that follows another piece; a
  // piece without the setting gets the fallback.
  float Phase(const CoursePiece& piece, float fallback) {
    const auto it = piece.settings.find("phase");
    float phase = fallback;
    if (it != piece.settings.end()) {
      if (it->is_number()) {
        phase = it->get<float>();
      } else if (it->is_string()) {
        // A timing hazard's own phase, drawn from the round's seed, so the course is no metronome.
        phase = Random::Range(0.0f, 360.0f);
      } else if (it->is_object()) {
        // Finds only pieces whose phase was worked out earlier in the file; any other name counts
        // as 0. With A at 90, a sameAs A and a plus of 180 give 270. The sum is not wrapped at
        // 360.
        const auto other = phases_.find((*it).value("sameAs", std::string()));
        phase = (other != phases_.end() ? other->second : 0.0f) + F(*it, "plus", 0.0f);
      }
    }
    // Random and fallback phases are recorded too, so a later piece can stay in step with a draw
    // the file cannot know.
    phases_[piece.name] = phase;
    return phase;
  }

  void Piece(const CoursePiece& piece, CourseRound& round) {
    const Json& s = piece.settings;
    const std::string& n = piece.name;
    const std::string& t = piece.type;
    // Comes before any colour is read: the accent that blocks and ramps fall back on is the one
    // this piece's style leaves on the kit.
    Restyle(s.contains("style") ? s["style"] : Json());
    const Vec3 at = V3(s, "at", Vec3(0.0f));
    const float turn = F(s, "turn", 0.0f);
    if (t == "island") {
      kit_.Island(n, at, V2(s, "size", Vec2(1.0f)));
    } else if (t == "block") {
      kit_.Block(n, at, V3(s, "size", Vec3(1.0f)), C(s, "colour", kit_.style.accent), Vec3(0.0f, turn, 0.0f));
    } else if (t == "box") {
      kit_.Visual(n, Primitives::Box(V3(s, "size", Vec3(1.0f))), C(s, "colour", Color::White), at);
    } else if (t == "ramp") {
      // A ramp is placed by its two ends, so at and turn have no effect on it.
      kit_.Ramp(n, V3(s, "foot", Vec3(0.0f)), V3(s, "top", Vec3(0, 0, 1)), F(s, "width", 4.0f),
                F(s, "thickness", 0.3f), C(s, "colour", kit_.style.accent));
    } else if (t == "checkpoint") {
      // With a respawn of its own, a checkpoint puts runners back there rather than where the kit
      // would choose from its position.
      if (s.contains("respawn"))
        kit_.AddCheckpoint(n, at, V3(s, "size", Vec3(1.0f)), V3(s, "respawn", at), turn);
      else
        kit_.AddCheckpoint(n, at, V3(s, "size", Vec3(1.0f)), turn);
    } else if (t == "goal") {
      kit_.Goal(n, at, V3(s, "size", Vec3(1.0f)), turn);
    } else if (t == "jumpVolume") {
      kit_.JumpVolume(n, at, V3(s, "size", Vec3(1.0f)));
    } else if (t == "startGrid") {
      kit_.StartGrid(at, I(s, "count", runners_), I(s, "perRow", 8), F(s, "spacing", 1.5f), turn);
    } else if (t == "sweeper") {
      // The spec's defaults double as the fallbacks here and in the hazards below, so a file names
      // only what it changes.
      SweeperSpec spec;
      spec.armLength = F(s, "armLength", spec.armLength);
      spec.armThickness = F(s, "armThickness", spec.armThickness);
      spec.armHeight = F(s, "armHeight", spec.armHeight);
      spec.poleRadius = F(s, "poleRadius", spec.poleRadius);
      spec.poleHeight = F(s, "poleHeight", spec.poleHeight);
      spec.degreesPerSecond = F(s, "speed", spec.degreesPerSecond);
      spec.startAngle = Phase(piece, spec.startAngle);
      spec.knocksDown = B(s, "knocksDown", spec.knocksDown);
      spec.throwSpeed = F(s, "throwSpeed", spec.throwSpeed);
      kit_.Sweeper(n, at, spec);
    } else if (t == "shuttle") {
      ShuttleSpec spec;
      spec.size = V3(s, "size", spec.size);
      spec.travel = V3(s, "travel", spec.travel);
      spec.distance = F(s, "distance", spec.distance);
      spec.stepLength = F(s, "step", spec.stepLength);
      spec.randomStart = B(s, "randomStart", spec.randomStart);
      kit_.Shuttle(n, at, spec);
    } else if (t == "seesaw") {
      SeesawSpec spec;
      spec.size = V3(s, "size", spec.size);
      spec.pivotSize = V3(s, "pivotSize", spec.pivotSize);
      spec.height = F(s, "height", spec.height);
      spec.maxTilt = F(s, "maxTilt", spec.maxTilt);
      spec.mass = F(s, "mass", spec.mass);
      spec.angularDrag = F(s, "angularDrag", spec.angularDrag);
      kit_.Seesaw(n, at, spec);
    } else if (t == "bumper") {
      BumperSpec spec;
      spec.radius = F(s, "radius", spec.radius);
      spec.height = F(s, "height", spec.height);
      spec.bounciness = F(s, "bounciness", spec.bounciness);
      kit_.Bumper(n, at, spec);
    } else if (t == "marker") {
      MarkerSpec spec;
      spec.spin = F(s, "spin", spec.spin);
      spec.bobSpeed = F(s, "bobSpeed", spec.bobSpeed);
      spec.bobHeight = F(s, "bobHeight", spec.bobHeight);
      kit_.Marker(n, at, spec);
    } else if (t == "cannon") {
      CannonSpec spec;
      spec.aim = V3(s, "aim", spec.aim);
      spec.elevation = F(s, "elevation", spec.elevation);
      spec.muzzleHeight = F(s, "muzzleHeight", spec.muzzleHeight);
      spec.shootingDelay = F(s, "period", spec.shootingDelay);
      spec.delayJitter = F(s, "jitter", spec.delayJitter);
      spec.power = F(s, "power", spec.power);
      spec.minMultiplier = F(s, "minMultiplier", spec.minMultiplier);
      spec.maxMultiplier = F(s, "maxMultiplier", spec.maxMultiplier);
      spec.ballRadius = F(s, "ballRadius", spec.ballRadius);
      spec.ballMass = F(s, "ballMass", spec.ballMass);
      spec.lifetime = F(s, "lifetime", spec.lifetime);
      kit_.Cannon(n, at, spec);
    } else if (t == "tiles") {
      TileFieldSpec spec;
      spec.columns = I(s, "columns", spec.columns);
      spec.rows = I(s, "rows", spec.rows);
      spec.radius = F(s, "radius", spec.radius);
      spec.gap = F(s, "gap", spec.gap);
      spec.thickness = F(s, "thickness", spec.thickness);
      spec.shakeTime = F(s, "shakeTime", spec.shakeTime);
      spec.dropDepth = F(s, "dropDepth", spec.dropDepth);
      spec.dropTime = F(s, "dropTime", spec.dropTime);
      kit_.FallingTiles(n, at, turn, spec);
    } else if (t == "doorRow") {
      DoorRowSpec spec;
      spec.doorways = I(s, "doorways", spec.doorways);
      spec.doorWidth = F(s, "doorWidth", spec.doorWidth);
      spec.doorHeight = F(s, "doorHeight", spec.doorHeight);
      spec.pillarWidth = F(s, "pillarWidth", spec.pillarWidth);
      spec.bounciness = F(s, "bounciness", spec.bounciness);
      spec.leafMass = F(s, "leafMass", spec.leafMass);
      spec.leavesGoneAfter = F(s, "leavesGoneAfter", spec.leavesGoneAfter);
      spec.door = C(s, "door", spec.door);
      spec.frame = C(s, "frame", spec.frame);
      // Rows are kept in the order of their pieces, and Graph links them in that order: moving a
      // row in the file changes which row leads to which.
      DoorWayGroup& row = round.doorRows.emplace_back();
      for (Doorway* d : kit_.DoorRow(n, at, turn, spec)) row.doorways.emplace_back(d);
    } else if (t == "blockRow") {
      BlockRowSpec spec;
      spec.blocks = I(s, "blocks", spec.blocks);
      spec.size = V3(s, "size", spec.size);
      spec.gap = F(s, "gap", spec.gap);
      spec.trapInset = F(s, "trapInset", spec.trapInset);
      spec.nodeRadius = F(s, "nodeRadius", spec.nodeRadius);
      spec.colour = C(s, "colour", spec.colour);
      spec.otherColour = C(s, "otherColour", spec.otherColour);
      PlatformGroup& row = round.blockRows.emplace_back();
      for (guessblock::Platform* b : kit_.BlockRow(n, at, turn, spec)) row.platforms.emplace_back(b);
      // The round holds one scale for all its blocks, so with several block rows the last one
      // built sets it.
      round.blockColliderScale = spec.size;
    } else if (t == "grove") {
      AddGrove(kit_, n, at, F(s, "radius", 3.0f), I(s, "variant", 0));
    } else if (t == "pusher") {
      kit_.Pusher(n, at, {.distance = F(s, "distance", 3.0f), .reversed = B(s, "reversed", false)});
    }
  }

  Waypoint* NodeNamed(const std::string& name) const {
    const auto it = nodes_.find(name);
    return it != nodes_.end() ? it->second : nullptr;
  }

  void Graph(CourseRound& round) {
    CourseGraph graph(kit_);
    std::vector<Waypoint*> made;
    for (const CourseWaypoint& w : doc_.waypoints) {
      Waypoint& node = graph.Node(w.name, w.at,
                                  {.radius = w.radius, .stopJump = w.stopJump, .directionOnly = w.directionOnly,
                                   .yaw = w.yaw});
      // The first waypoint of a name keeps it. The list beside it holds every node by its place in
      // the document, which the linking below relies on.
      nodes_.emplace(w.name, &node);
      made.push_back(&node);
    }
    // A second pass, so that a waypoint can lead on to one listed after it. A name repeated in
    // next is linked again, which weights the choice at a fork; an unknown name is skipped.
    for (size_t i = 0; i < doc_.waypoints.size(); ++i) {
      for (const std::string& next : doc_.waypoints[i].next) {
        if (Waypoint* to = NodeNamed(next)) made[i]->nextWaypoints.emplace_back(to);
      }
    }
    // The rows' own nodes lead on to every node of the next row, the last row's to where the file says:
    // a runner that only walks the graph (one that got up after a knock) still finds its way.
    std::vector<std::vector<Waypoint*>> rows;
    // Door rows come before block rows whatever their order in the file, so in a course with both
    // the last door row leads to the first block row.
    for (const DoorWayGroup& row : round.doorRows) {
      auto& nodes = rows.emplace_back();
      for (const Ref<Doorway>& d : row.doorways) nodes.push_back(d ? d->waypoint.Get() : nullptr);
    }
    for (const PlatformGroup& row : round.blockRows) {
      auto& nodes = rows.emplace_back();
      for (const Ref<guessblock::Platform>& b : row.platforms) nodes.push_back(b ? b->waypoint.Get() : nullptr);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      // Every node links to the whole next row: 4 doorways before a row of 3 make 12 links.
      for (Waypoint* from : rows[r]) {
        if (!from) continue;
        if (r + 1 < rows.size()) {
          for (Waypoint* to : rows[r + 1]) from->nextWaypoints.emplace_back(to);
        } else {
          for (const std::string& name : doc_.round.rowsLeadTo) {
            if (Waypoint* to = NodeNamed(name)) from->nextWaypoints.emplace_back(to);
          }
        }
      }
    }
  }

  CourseKit& kit_;
  const CourseDoc& doc_;
  int runners_ = 1;
  // By piece name, for sameAs.
  std::unordered_map<std::string, float> phases_;
  std::unordered_map<std::string, Waypoint*> nodes_;
};

}  // namespace

// The builder lives only for this call; the round it returns is what the caller keeps.
CourseRound BuildCourse(CourseKit& kit, const CourseDoc& doc) {
  return Builder(kit, doc).Build();
}

}  // namespace romp
