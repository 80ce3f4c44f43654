#pragma once
// A small JSON writer that keeps keys in the order they are written, so that files written
// by the program diff well line by line (QJsonDocument sorts keys alphabetically).

#include <vector>

#include <QByteArray>
#include <QString>

namespace velmar::engine {

class JsonWriter {
public:
    // inlineObject: written on one line ("font": {"family": "...", "size": 8}).
    void beginObject(bool inlineObject = false);
    void endObject();
    void beginArray(bool inlineArray = false);
    void endArray();
    void key(const char* name);

    void value(const QString& text);
    void value(const char* text) { value(QString::fromUtf8(text)); }
    void value(double number);
    void value(int number) { value(double(number)); }
    void value(bool flag);

    // key + value in one call
    template <typename T>
    void field(const char* name, const T& v) { key(name); value(v); }

    QByteArray result() const { return out_ + "\n"; }

private:
    struct Level {
        bool isObject;
        bool isInline;
        int count = 0;
    };
    void beforeValue();
    void newline();
    void close(char bracket);
    static QByteArray quote(const QString& text);

    QByteArray out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

}  // namespace velmar::engine
