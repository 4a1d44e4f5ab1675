/*
 * Turns each call into one Haptics::Play with the preset of the same name. The methods are static
 * and share no state, so they need no setup or order, and repeated calls are all passed on.
 * Nothing is returned, so a caller cannot tell whether the device vibrated.
 */
#include "Scripts/Framework/HapticFeedbackManager.h"

#include "engine/platform/haptics/Haptics.h"

namespace tavimo {

using engine::Haptics;
using engine::HapticTypes;

void HapticFeedbackManager::PlayHaptic_Success() { Haptics::Play(HapticTypes::Success); }
void HapticFeedbackManager::PlayHaptic_Warning() { Haptics::Play(HapticTypes::Warning); }
void HapticFeedbackManager::PlayHaptic_Failure() { Haptics::Play(HapticTypes::Failure); }
void HapticFeedbackManager::PlayHaptic_Selection() { Haptics::Play(HapticTypes::Selection); }
void HapticFeedbackManager::PlayHaptic_RigidImpact() { Haptics::Play(HapticTypes::RigidImpact); }
void HapticFeedbackManager::PlayHaptic_LightImpact() { Haptics::Play(HapticTypes::LightImpact); }
void HapticFeedbackManager::PlayHaptic_MediumImpact() { Haptics::Play(HapticTypes::MediumImpact); }
void HapticFeedbackManager::PlayHaptic_HeavyImpact() { Haptics::Play(HapticTypes::HeavyImpact); }

}  // namespace tavimo
