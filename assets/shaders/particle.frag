// Soft round particles (uShape 0) or flat cards (uShape 1), fading in quickly and out at the
// end of their life.
in vec2 vCorner;
in vec4 vColor;
in float vLife;
uniform int uShape;
out vec4 fragColor;

void main() {
  float fade = smoothstep(0.0, 0.08, vLife) * (1.0 - smoothstep(0.6, 1.0, vLife));
  float mask;
  vec3 color = vColor.rgb;
  if (uShape == 1) {
    vec2 d = abs(vCorner) - vec2(0.85, 0.5);
    mask = 1.0 - smoothstep(-0.04, 0.0, max(d.x, d.y));
    float border = smoothstep(-0.16, -0.12, max(d.x, d.y));
    color = mix(color, color * 0.6, border);
  } else {
    float r = length(vCorner);
    mask = 1.0 - smoothstep(0.0, 1.0, r);
    mask *= mask;
  }
  float alpha = vColor.a * mask * fade;
  if (alpha <= 0.002) discard;
  fragColor = vec4(color, alpha);
}
