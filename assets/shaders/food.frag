// Grilled food: raw colour to cooked colour by _CookAmount, dark grill stripes across the
// flat faces by _GrillTexOpacity, charring by BurnAmount. A colour parameter left unset
// (x < 0) falls back: rawColor to the base colour, the others to the defaults below.
uniform vec4 uBaseColor;
uniform float _CookAmount = 0.0;
uniform float _GrillTexOpacity = 0.0;
uniform float BurnAmount = 0.0;
uniform vec4 rawColor = vec4(-1.0);
uniform vec4 cookedColor = vec4(-1.0);
uniform vec4 burntColor = vec4(-1.0);
uniform vec4 grillStripeColor = vec4(-1.0);
out vec4 fragColor;

vec3 orDefault(vec4 c, vec3 fallback) { return c.x < 0.0 ? fallback : c.rgb; }

void main() {
  vec3 raw = toLinear(orDefault(rawColor, uBaseColor.rgb));
  vec3 cooked = toLinear(orDefault(cookedColor, vec3(0.58, 0.34, 0.17)));
  vec3 burnt = toLinear(orDefault(burntColor, vec3(0.09, 0.07, 0.06)));
  vec3 stripe = toLinear(orDefault(grillStripeColor, vec3(0.17, 0.08, 0.04)));
  vec3 albedo = mix(raw, cooked, clamp(_CookAmount, 0.0, 1.0));

  // Diagonal bars on the faces that lay on the grill (object-space top and bottom), one every
  // 5.5 cm of the food model.
  float along = (vObjectPosition.x + vObjectPosition.z) * 0.7071 * 18.0;
  float width = fwidth(along);
  float bar = 1.0 - smoothstep(0.12 - width, 0.12 + width, abs(fract(along) - 0.5));
  float flatFace = smoothstep(0.55, 0.9, abs(normalize(vObjectNormal).y));
  albedo = mix(albedo, stripe, bar * flatFace * clamp(_GrillTexOpacity, 0.0, 1.0));

  float patches = 0.7 + 0.3 * valueNoise(vObjectPosition * 11.0);
  albedo = mix(albedo, burnt, clamp(BurnAmount * patches, 0.0, 1.0));

  vec3 n = normalize(vNormal);
  float juice = 0.15 + 0.25 * clamp(_CookAmount, 0.0, 1.0) * (1.0 - clamp(BurnAmount, 0.0, 1.0));
  fragColor = toDisplay(shade(albedo, n, juice, 24.0), uBaseColor.a);
}
