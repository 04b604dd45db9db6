// A coal: dark grey when cold, glowing orange as FireAmount.x goes from 0 to 0.18. The glow
// is emissive, brightest in the cracks; the base colour tints the cold surface.
uniform vec4 uBaseColor;
uniform vec4 FireAmount = vec4(0.0);
uniform vec4 coldColor = vec4(0.14, 0.13, 0.13, 1.0);
uniform vec4 glowColor = vec4(1.0, 0.42, 0.08, 1.0);
out vec4 fragColor;

void main() {
  float heat = clamp(FireAmount.x / 0.18, 0.0, 1.0);
  vec3 cold = toLinear(coldColor.rgb * uBaseColor.rgb);
  // Burning coal greys over with ash while its cracks glow.
  vec3 albedo = mix(cold, cold * 0.7 + vec3(0.03), heat);
  float cracks = smoothstep(0.35, 0.75, valueNoise(vObjectPosition * 7.0));
  float flicker = 0.55 + 0.45 * cracks;
  vec3 emissive = toLinear(glowColor.rgb) * heat * flicker * 2.2;
  vec3 n = normalize(vNormal);
  fragColor = toDisplay(shade(albedo, n, 0.08, 16.0) + emissive, 1.0);
}
