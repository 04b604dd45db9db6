#include "game/stations/pouch.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/input/input_manager.h"

namespace ember::game {
namespace {

// A way point without a node yields the parent's origin, so a move still has a target. The
// position is read at each call, so a node that moves is followed.
glm::vec3 localTarget(const WayPoint& point) {
  return point.pointTransform ? point.pointTransform->transform().localPosition() : glm::vec3(0.0f);
}

bool arrived(Transform& base, const WayPoint& point) {
  return math::positionsEqual(base.localPosition(), localTarget(point));
}
/// One step of a straight move towards the point, at most its speed times the frame's delta.
void stepTowards(Transform& base, const WayPoint& point) {
  // A moveSpeed of 2 and a frame of 0.02 s give a step of at most 0.04 units.
  base.setLocalPosition(math::moveTowards(base.localPosition(), localTarget(point), Time::deltaTime() * point.moveSpeed));
}

}  // namespace

void Pouch::start() {
  ResetPouch();
  GenerateCoals();
}

void Pouch::MoveOpenningPoint(float delay, std::function<void()> endCallBack) {
  // Refused here because the routine calls the callback untested, and calling an empty
  // std::function throws.
  if (!endCallBack) {
    Log::error("Pouch::MoveOpenningPoint: pass the callback to run when the pouch has arrived");
    return;
  }
  startRoutine(moveOpenningPoint(delay, std::move(endCallBack)));
}

void Pouch::ResetPouch() {
  if (pouchBaseObject) {
    pouchBaseObject->transform().setLocalPosition(localTarget(pouchStartPoint));
    pouchBaseObject->transform().setLocalEulerAngles(glm::vec3(0.0f));
  }
  currentBlendShapeValue = 0.0f;
  if (openingPart) openingPart->setBlendShapeWeight(0, 0.0f);
  // Cleared together with the weight; if it stayed set, the next full opening would not start a
  // pour.
  isPouchOpened = false;
  isPouchOutOfScene = false;
}

void Pouch::GenerateCoals() {
  generatedCoals.clear();
  coalMaterials.clear();
  // Pooled coals are parked inactive because DropCoal recognises a free coal by that state.
  for (int32_t i = 0; i < coalPoolCount; ++i)
    if (Coal* coal = addCoal()) coal->gameObject().setActive(false);
}

GameObject* Pouch::CreateCoal() {
  if (coalTemplates.empty() || !coalParent) {
    Log::error("Pouch::CreateCoal: author at least one coal template and the coal parent");
    return nullptr;
  }
  // The upper bound has to be exclusive: three templates give the indices 0, 1 and 2.
  const int index = Random::range(0, static_cast<int>(coalTemplates.size()));
  return coalTemplates[static_cast<size_t>(index)].instantiate(&coalParent->transform());
}

Coal* Pouch::addCoal() {
  GameObject* object = CreateCoal();
  Coal* coal = object ? object->getComponent<Coal>() : nullptr;
  if (!coal) return nullptr;
  generatedCoals.emplace_back(coal);
  // A coal without a MeshRenderer adds no material, so do not pair the two lists by index.
  if (auto* renderer = object->getComponent<MeshRenderer>()) coalMaterials.push_back(renderer->materials().front());
  return coal;
}

Routine Pouch::moveOpenningPoint(float delay, std::function<void()> endCallback) {
  co_await seconds(delay);
  if (!pouchBaseObject) co_return;
  Transform& base = pouchBaseObject->transform();
  float t = 0.0f;
  const glm::vec3 s = base.localPosition();
  // Not clamped: the pouch overshoots its point and swings back; no snap at the end.
  while (t < 1.0f) {
    base.setLocalPosition(math::easeOutBack(s, localTarget(pouchOpenningPoint), t));
    t += Time::deltaTime() * pouchOpenningPoint.moveSpeed;
    co_await nextFrame();
  }
  // The callback runs before listening starts, so the rub cannot open the pouch ahead of it.
  endCallback();
  listenInput = startRoutine(ListenSwipeInput());
}

Routine Pouch::ListenSwipeInput() {
  for (;;) {
    const InputManager* input = InputManager::instance.get();
    UpdateBlendShapeValue(input ? input->swipeDelta.x : 0.0f);
    co_await nextFrame();
  }
}

void Pouch::UpdateBlendShapeValue(float value) {
  // At the default maximum of 180, swipe values adding up to 1200 open a closed pouch; negative
  // values close it again, never below 0.
  currentBlendShapeValue = std::clamp(currentBlendShapeValue + 0.15f * value, 0.0f, blendShapeMaxValue);
  if (openingPart) openingPart->setBlendShapeWeight(0, currentBlendShapeValue);
  // The exact float comparison works because clamp returns blendShapeMaxValue itself once the sum
  // reaches it.
  if (currentBlendShapeValue != blendShapeMaxValue) return;
  if (!isPouchOpened) {
    stopRoutine(listenInput);
    startRoutine(moveDropStartPoint());
  }
  isPouchOpened = true;
}

Routine Pouch::moveDropStartPoint() {
  if (!pouchBaseObject) co_return;
  Transform& base = pouchBaseObject->transform();
  float t = 0.0f;
  // The starting rotation is kept so that each frame blends from the same pose, not from the one
  // already turned.
  const glm::quat q = base.rotation();
  for (;;) {
    if (arrived(base, pouchDropStartPoint)) {
      startRoutine(moveDropEndPoint());
      co_return;
    }
    stepTowards(base, pouchDropStartPoint);
    // The blend factor reaches 1 when t is a third, so a moveSpeed of 2 completes the turn in
    // about 0.17 s. Arrival is judged by position alone, so a very short way can end before the
    // turn does.
    if (pouchDropStartPoint.pointTransform)
      base.setRotation(math::slerp(q, pouchDropStartPoint.pointTransform->transform().rotation(), 3.0f * t));
    t += Time::deltaTime() * pouchDropStartPoint.moveSpeed;
    co_await nextFrame();
  }
}

Routine Pouch::moveDropEndPoint() {
  if (!pouchBaseObject) co_return;
  Transform& base = pouchBaseObject->transform();
  // DropCoal loops without end and keeps its own rhythm beside the movement; the handle is needed
  // to stop it on arrival.
  coalDropRoutine = startRoutine(DropCoal());
  for (;;) {
    if (arrived(base, pouchDropEndPoint)) {
      stopRoutine(coalDropRoutine);
      startRoutine(moveOutOfScenePoint());
      co_return;
    }
    stepTowards(base, pouchDropEndPoint);
    co_await nextFrame();
  }
}

Coal* Pouch::nextCoal() {
  for (const Ref<Coal>& pooled : generatedCoals)
    if (Coal* c = pooled.get(); c && !c->gameObject().activeSelf()) {
      c->gameObject().setActive(true);
      return c;
    }
  return addCoal();
}

void Pouch::dropCoalAt(const glm::vec3& point, float age) {
  Coal* coal = nextCoal();
  if (coal && coalDropPosition) {
    glm::vec3 at = point;
    if (age > 0.0f && coal->rb && coal->rb->useGravity) {
      // Due earlier in a long frame: it has been falling since, but never through what lies
      // under it.
      const float g = PhysicsWorld::kGravity;
      float fall = -0.5f * g * age * age;
      const float reach = coal->Reach();
      for (const RaycastHit& hit : Physics::raycastAll(Ray{point, {0.0f, -1.0f, 0.0f}}, fall + reach, kAllLayers)) {
        if (hit.collider->isTrigger || hit.rigidbody == coal->rb.get()) continue;
        fall = std::clamp(hit.distance - reach, 0.0f, fall);
        break;
      }
      at.y -= fall;
      coal->rb->setVelocity(glm::vec3(0.0f, g * age, 0.0f));
    }
    coal->transform().setPosition(at);
  }
  // Each drop sounds a little different, without drawing from the game's random stream.
  const float r = std::fmod(static_cast<float>(++dropsSounded_) * 0.618034f, 1.0f);
  Audio::play("coalDrop", 0.6f + 0.4f * r, 0.9f + 0.2f * r);
}

// The pour keeps the pace it has at the frame rate the game aims at, so that a slow device
// pours the same heap. At that pace a coal falls at once, then at the end of each frame by
// which 0.025 s have passed (every second frame at 60 frames a second), while the pouch moves
// a frame's travel each frame, until the frame in which it reaches its end point. Each coal
// falls where the pouch stands when it falls at that pace: in a longer frame, which carries
// the pouch further, every coal whose place it passed drops, as far on in its fall as the
// time since the pouch passed that place has taken it.
Routine Pouch::DropCoal() {
  isCoalsResetted = false;
  const auto dropPoint = [this] { return coalDropPosition ? coalDropPosition->transform().position() : glm::vec3(0.0f); };
  const auto basePoint = [this] { return pouchBaseObject ? pouchBaseObject->transform().localPosition() : glm::vec3(0.0f); };
  // A frame of the pace: of the target frame rate, or this one's without a target.
  const double frame = Time::targetFrameRate() > 0 ? 1.0 / Time::targetFrameRate() : Time::deltaTime();
  const double interval = frame > 0.0 ? std::max(1.0, std::ceil(kDropWait / frame - kTimeTolerance)) * frame : kDropWait;
  const float speed = pouchDropEndPoint.moveSpeed;
  const glm::vec3 startBase = basePoint();
  const glm::vec3 startPoint = dropPoint();
  const glm::vec3 toEnd = localTarget(pouchDropEndPoint) - startBase;
  const float travel = glm::length(toEnd);
  const bool moves = frame > 0.0 && speed > 0.0f && travel > 0.0f;
  const float slack = moves ? 1e-3f * speed * static_cast<float>(frame) : 0.0f;
  // The drop point with the pouch `along` its way: the pouch slides without turning.
  const Transform* parent = pouchBaseObject ? pouchBaseObject->transform().parent() : nullptr;
  const auto placed = [&](glm::vec3 local) { return parent ? parent->transformPoint(local) : local; };
  const auto pathPoint = [&](float along) {
    return startPoint + placed(startBase + toEnd * (along / travel)) - placed(startBase);
  };
  const double start = Time::timeExact();
  int i = 0;
  for (;;) {
    const double now = Time::timeExact();
    const float moved = moves ? glm::distance(startBase, basePoint()) : 0.0f;
    for (;; ++i) {
      const double after = i * interval;
      // At the pace the pouch had arrived by the end of the frame before: the pour is over.
      if (i > 0 && moves && speed * static_cast<float>(after) > travel - kArrivedWithin) break;
      const float along = i == 0 || !moves ? 0.0f : std::min(travel, speed * static_cast<float>(after + frame));
      if (moves ? moved < along - slack : start + after > now + kTimeTolerance) break;
      const float age = moves ? std::clamp((moved - along) / speed, 0.0f, Time::deltaTime()) : 0.0f;
      if (age <= kTimeTolerance)
        dropCoalAt(dropPoint(), 0.0f);
      else
        dropCoalAt(pathPoint(along), age);
    }
    co_await nextFrame();
  }
}

Routine Pouch::moveOutOfScenePoint() {
  if (!pouchBaseObject) co_return;
  Transform& base = pouchBaseObject->transform();
  while (!arrived(base, pouchOutOfScenePoint)) {
    stepTowards(base, pouchOutOfScenePoint);
    co_await nextFrame();
  }
  isPouchOutOfScene = true;
}

void Pouch::OpenPouch(float value) {
  currentBlendShapeValue = std::clamp(currentBlendShapeValue + value, 0.0f, blendShapeMaxValue);
  if (currentBlendShapeValue == blendShapeMaxValue && !isPouchOpened) {
    isPouchOpened = true;
    Log::debug("Pouch is opened.");
  }
}

void Pouch::burnThemAll() { startRoutine(burnCoals()); }

void Pouch::resetThemAllForRefire() {
  // The pouch is back at once, while the coals need many more frames; IsCoalsResetted tells when
  // they are done.
  ResetPouch();
  startRoutine(resetCoals());
}

void Pouch::setFireAmount(float num) {
  for (const auto& material : coalMaterials) material->setVector("FireAmount", glm::vec4(num, 0.0f, 0.0f, 0.0f));
}

Routine Pouch::burnCoals() {
  float num = 0.0f;
  const float limit = 0.18f;
  // The glow grows by 0.5 per second. With frames of 0.05 s the last value written is about 0.175,
  // and the materials keep it.
  while (num <= limit) {
    setFireAmount(num);
    num += 0.5f * Time::deltaTime();
    co_await endOfFrame();
  }
}

Routine Pouch::resetCoals() {
  // Starts at the limit of burnCoals, so the fade picks up about where the glow stopped.
  float num = 0.18f;
  const float limit = 0.0f;
  while (num > limit) {
    setFireAmount(num);
    num -= 0.5f * Time::deltaTime();
    co_await endOfFrame();
  }
  // Kinematic bodies are not driven by forces, so the coals stay put while they shrink.
  for (const Ref<Coal>& coal : generatedCoals)
    if (coal && coal->rb) coal->rb->isKinematic = true;
  co_await seconds(0.5);
  // The decrement is taken once per coal, so a larger pool shrinks faster: 8 / N seconds.
  float currentScale = 0.4f;
  while (currentScale > 0.0f) {
    // Copied before the inner loop, which lowers currentScale for each coal; without the copy,
    // coals later in the list would be smaller within the same frame. With 40 coals the shrinking
    // takes about 0.2 s.
    const float s = currentScale;
    for (const Ref<Coal>& coal : generatedCoals) {
      if (coal) coal->transform().setLocalScale(glm::vec3(s));
      currentScale -= 0.05f * Time::deltaTime();
    }
    co_await nextFrame();
  }
  for (const Ref<Coal>& coal : generatedCoals)
    if (coal) coal->Reset();
  // Raised last, after each coal's Reset, so a caller polling it does not start a pour on coals
  // still shrinking.
  isCoalsResetted = true;
}

}  // namespace ember::game
