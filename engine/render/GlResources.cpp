/*
 * Creates OpenGL objects and hands each one out in an owning handle, so a caller that drops the
 * handle also deletes the object. A program is built in stages: both shaders are compiled, then
 * linked, and the first failure puts its log in the error string and returns an empty handle. The
 * calls act on the current context, which must exist beforehand.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <vector>

namespace engine::gl {
namespace {

// Adapts the glGen* functions, which fill an array of names, to return a single name.
template <class Make>
GLuint Generate(Make make) {
    GLuint id = 0;
    make(1, &id);
    return id;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure with the shader already deleted; otherwise the caller must delete it.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

Buffer MakeBuffer() {
    return Buffer(Generate(glGenBuffers));
}
VertexArray MakeVertexArray() {
    return VertexArray(Generate(glGenVertexArrays));
}
Texture MakeTexture() {
    return Texture(Generate(glGenTextures));
}
Framebuffer MakeFramebuffer() {
    return Framebuffer(Generate(glGenFramebuffers));
}
Renderbuffer MakeRenderbuffer() {
    return Renderbuffer(Generate(glGenRenderbuffers));
}

Program MakeProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return {};
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return {};
    }
    Program program(glCreateProgram());
    glAttachShader(program.id(), vertex);
    glAttachShader(program.id(), fragment);
    glLinkProgram(program.id());
    // Deleting an attached shader only marks it; it lives on until the program that holds it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program.id(), length, nullptr, text.data());
        error = std::string("link: ") + text.data();
        return {};
    }
    return program;
}

} // namespace engine::gl
