// Grilled food. A side's doneness (_CookAmount, 0 to 1) takes the colour of its band: raw,
// rare, medium or well done, each band one colour with a short blend at its edges
// (_RareFrom, _MediumFrom, _WellDoneAbove, the game's own thresholds), so the class reads at a
// glance. _GrillTexOpacity darkens diagonal grill bars on the flat faces. A side left on past
// well done (_FrontChar below the model's middle, _BackChar above it; 0 to 1) sears towards a
// deep brown in patches and loses some juice; it never turns black, since it is still judged
// well done. BurnAmount is what the sear is measured from, on the game side.
uniform vec4 uBaseColor;
uniform float _CookAmount;
uniform float _GrillTexOpacity;
uniform float _RareFrom;
uniform float _MediumFrom;
uniform float _WellDoneAbove;
uniform float _FrontChar;
uniform float _BackChar;
uniform vec4 rawColor;
uniform vec4 rareColor;
uniform vec4 mediumColor;
uniform vec4 wellDoneColor;
uniform vec4 searColor;
uniform vec4 grillStripeColor;
out vec4 fragColor;

const float kBandBlend = 0.015;
// The well-done colour shows through the deepest sear.
const float kMostSear = 0.7;

float bandEdge(float edge, float amount) { return smoothstep(edge - kBandBlend, edge + kBandBlend, amount); }

void main() {
  float cook = clamp(_CookAmount, 0.0, 1.0);
  vec3 albedo = toLinear(rawColor.rgb);
  albedo = mix(albedo, toLinear(rareColor.rgb), bandEdge(_RareFrom, cook));
  albedo = mix(albedo, toLinear(mediumColor.rgb), bandEdge(_MediumFrom, cook));
  albedo = mix(albedo, toLinear(wellDoneColor.rgb), bandEdge(_WellDoneAbove, cook));

  // Diagonal bars on the faces that lay on the grill (object-space top and bottom), one every
  // 5.5 cm of the food model.
  float along = (vObjectPosition.x + vObjectPosition.z) * 0.7071 * 18.0;
  float width = fwidth(along);
  float bar = 1.0 - smoothstep(0.12 - width, 0.12 + width, abs(fract(along) - 0.5));
  float flatFace = smoothstep(0.55, 0.9, abs(normalize(vObjectNormal).y));
  albedo = mix(albedo, toLinear(grillStripeColor.rgb), bar * flatFace * clamp(_GrillTexOpacity, 0.0, 1.0));

  float charred = clamp(mix(_FrontChar, _BackChar, smoothstep(-0.002, 0.002, vObjectPosition.y)), 0.0, 1.0);
  float patches = 0.6 + 0.4 * valueNoise(vObjectPosition * 60.0);
  albedo = mix(albedo, toLinear(searColor.rgb), kMostSear * charred * patches);

  vec3 n = normalize(vNormal);
  float juice = (0.35 - 0.2 * cook) * (1.0 - 0.5 * charred);
  fragColor = toDisplay(shade(albedo, n, juice, 24.0), uBaseColor.a);
}
