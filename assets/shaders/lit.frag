// The generic lit material: the base colour, lit; alpha from the base colour (used when the
// material is drawn as transparent).
uniform vec4 uBaseColor;
out vec4 fragColor;

void main() {
  vec3 n = normalize(vNormal);
  fragColor = toDisplay(shade(toLinear(uBaseColor.rgb), n, 0.2, 32.0), uBaseColor.a);
}
