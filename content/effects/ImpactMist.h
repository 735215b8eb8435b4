// Impacts that read at phone scale: a soldier 30 m off is a few dozen pixels tall, so single
// drops and chips are lost. A short puff of larger soft discs round the hit point (red mist on
// a body, pale dust on scenery) shows where the shot landed.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

enum class MistKind { Blood, Dust };
// Adds the puff as a child of an impact effect; it plays on its own and ends with the effect.
void addImpactMist(sl::Engine& engine, sl::Object* effect, MistKind kind);

}  // namespace content
