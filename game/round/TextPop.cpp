/*
 * Plays the animator when the text differs from the last one seen; the first text, even an empty
 * one, counts.
 */
#include "game/round/TextPop.h"

namespace romp {

void TextPop::OnLateUpdate() {
  if (!text) return;
  if (seen && text->GetText() == shown) return;
  shown = text->GetText();
  seen = true;
  if (!player) player = Owner().GetComponent<PropertyAnimator>();
  if (player) player->Play();
}

}  // namespace romp
