// The vertex colour times the texture: a sprite, or the font atlas's glyphs or its white texel
// for plain shapes. The atlas holds coverage alone (uCoverage 1): white of that alpha.
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;

void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = vColor * (uCoverage == 1 ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}
