// The entity classes the world's records name: the built ones register themselves, and every
// kind whose own code is not written yet gets a stand-in under its name, so the entity pass can
// make a view for every record.
#pragma once

namespace varnel::entity_classes {

// Registers a stand-in for each entity class not registered yet: a plain Entity_Base for the
// other kinds, an Entity_Mob for the mob kinds (by the mob table's class names). Runs at start-up;
// safe to call again.
void registerEntityClasses();

}  // namespace varnel::entity_classes
