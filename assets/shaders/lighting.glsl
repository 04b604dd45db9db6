// Shared by the mesh fragment shaders: one directional key light with a shadow map, a sky /
// ground ambient, up to four point lights. Colours are authored as display (sRGB) values;
// lighting happens in linear space and the result goes back to display values.
in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vObjectPosition;
in vec3 vObjectNormal;
in vec2 vUv;
in vec4 vShadowPosition;

uniform vec3 uCameraPosition;
uniform vec3 uKeyDirection;  // the way the key light travels, unit
uniform vec3 uKeyColor;      // linear
uniform vec3 uSkyAmbient;    // linear
uniform vec3 uGroundAmbient; // linear
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // 1 / shadow map size
uniform int uShadowsOn;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// Linear below 0.8; above, a soft shoulder towards 1 instead of a hard clip.
vec3 shoulder(vec3 c) {
  vec3 over = max(c - 0.8, vec3(0.0));
  return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

vec4 toDisplay(vec3 linear, float alpha) { return vec4(pow(shoulder(linear), vec3(1.0 / 2.2)), alpha); }

float keyShadow() {
  if (uShadowsOn == 0) return 1.0;
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
  return lit / 9.0;
}

// Lambert key and point lights, hemisphere ambient, a Blinn-Phong highlight of the key.
vec3 shade(vec3 albedo, vec3 n, float specular, float glossiness) {
  vec3 toLight = -uKeyDirection;
  vec3 toEye = normalize(uCameraPosition - vWorldPosition);
  float shadow = keyShadow();
  float diffuse = max(dot(n, toLight), 0.0) * shadow;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 h = normalize(toLight + toEye);
  float highlight = pow(max(dot(n, h), 0.0), glossiness) * specular * shadow * step(0.0, dot(n, toLight));
  vec3 color = albedo * (ambient + uKeyColor * diffuse) + uKeyColor * highlight;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPosition[i] - vWorldPosition;
    float fall = clamp(1.0 - length(d) / max(uPointRange[i], 1e-4), 0.0, 1.0);
    color += albedo * uPointColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;
  }
  return color;
}

// Value noise in object space, 0..1, for patterns that stick to the model.
float hash(vec3 p) { return fract(sin(dot(p, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
float valueNoise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y);
  float b = mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y);
  return mix(a, b, f.z);
}
