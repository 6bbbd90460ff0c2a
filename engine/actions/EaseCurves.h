#pragma once
// The ease curves shared by the ease actions and the layout timelines. Each maps progress
// in (0, 1) to eased progress; callers pin the ends to 0 and 1 themselves.
namespace engine::ease {

// t^power, and its mirror 1 - (1 - t)^power.
float powerIn(float t, float power);
float powerOut(float t, float power);
// powerIn over the first half and its mirror over the second.
float powerInOut(float t, float power);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);

// Overshoots backwards before leaving (in) or past the end before settling (out).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Springs with the given period.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::ease
