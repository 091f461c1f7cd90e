/*
 * Empty overrides: the component paints nothing and has no children to place.
 */
#include "look/VantrelSlider.h"

VantrelSlider::VantrelSlider() = default;
VantrelSlider::~VantrelSlider() = default;

void VantrelSlider::paint (juce::Graphics&) {}
void VantrelSlider::resized() {}
