#include "games/fruitslice/FruitDestroyer.h"

#include "engine/physics/Collider2D.h"

namespace md {

void FruitDestroyer::OnTriggerEnter2D(Collider2D& other) { Destroy(other.gameObject()); }

}  // namespace md
