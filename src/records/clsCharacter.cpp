#include "records/clsCharacter.h"

#include "core/modVorkul2XP.h"

namespace modVorkul2XP {
std::unique_ptr<clsCharacter> gCharacter;
}
