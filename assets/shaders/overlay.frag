// The vertex colour times the texture: a sprite, the font atlas's glyphs, or its white texel
// for plain shapes.
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;

void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
