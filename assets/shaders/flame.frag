// A small flame drawn as a mesh (the match's core): unlit and bright, its base colour alone,
// so that it reads as fire in any light.
uniform vec4 uBaseColor;
out vec4 fragColor;

void main() { fragColor = toDisplay(toLinear(uBaseColor.rgb) * 1.6, 1.0); }
