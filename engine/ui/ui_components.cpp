// The widgets' class tables: the fields scene files set, and their registration.
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/core/text_catalog.h"
#include "engine/ui/widgets.h"

namespace vt {

void Canvas::bind(Bindings<Canvas>& b) {
  b.tracksTransform()
      .field("sortOrder", &Canvas::sortOrder)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("navigable", &Canvas::navigable)
      .field("keepClearOfReserved", &Canvas::keepClearOfReserved);
}

// The engine is told of a change only while the component is attached; an edit made before that
// notes nothing.
void RectTransform::edited() {
  if (attached()) engine().noteTrackedChange();
}

// Besides the raw anchors and offsets, a scene can use two shorthands, stretch and place. Both
// read their whole value before calling the method of the same name, so a value that can't be read
// leaves the rectangle as it was.
void RectTransform::bind(Bindings<RectTransform>& b) {
  b.tracksTransform()
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("offsetMin", &RectTransform::offsetMin)
      .field("offsetMax", &RectTransform::offsetMax)
      .field("mirror", &RectTransform::mirror)
      .fieldWith("stretch",
                 [](RectTransform& r, const FieldValue& v, std::string& error) {
                   float inset = 0;
                   if (!v.get(inset)) {
                     error = "expected the inset in reference pixels";
                     return false;
                   }
                   r.stretch(inset);
                   return true;
                 })
      .fieldWith("place", [](RectTransform& r, const FieldValue& v, std::string& error) {
        Vec3 anchor{0.5f, 0.5f, 0}, offset{}, size{100, 40, 0};
        auto anchorV = v.member("anchor"), offsetV = v.member("offset"), sizeV = v.member("size");
        // The size is required, while anchor and offset may be left out but must be readable when
        // given. A value with only "size": [200, 60] is placed at anchor 0.5, 0.5 with no offset.
        if (!sizeV || !sizeV->get(size) || (anchorV && !anchorV->get(anchor)) || (offsetV && !offsetV->get(offset))) {
          error = "expected {\"anchor\": [x, y], \"offset\": [x, y], \"size\": [w, h]}";
          return false;
        }
        r.place(anchor, offset, size);
        return true;
      });
}

void Text::bind(Bindings<Text>& b) {
  b.fieldWith("text",
              [](Text& t, const FieldValue& v, std::string& error) {
                std::string s;
                if (!v.get(s)) {
                  error = "expected a text, or \"@key\" for one the player reads";
                  return false;
                }
                // The size check keeps a lone "@" as literal text instead of making an empty key.
                // "@menu" sets the key "menu", and "menu" is shown as it stands.
                if (s.size() > 1 && s[0] == '@') t.setKey(s.substr(1));
                else t.setText(s);
                return true;
              })
      .field("args", &Text::args)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("align", &Text::align, {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}})
      .field("wrap", &Text::wrap)
      .field("raycastTarget", &Text::raycastTarget)
      .field("countUp", &Text::countUp)
      .field("countSeconds", &Text::countSeconds);
}

// Returns the plain text when there is no key, otherwise a cached translation. The cache is
// rebuilt when the catalogue's revision, the key, the arguments or the count differ from those it
// was made with, so calling this repeatedly doesn't translate each time. The result is a reference
// to a member, so its content can change with a later edit or call.
const std::string& Text::shown() const {
  if (key.empty()) return text;
  const TextCatalog* l = gameObject().engine().service<TextCatalog>();
  const uint64_t revision = l ? l->revision() : 1;
  if (revision != revision_ || key != shownKey_ || args != shownArgs_ || count != shownCount_) {
    // Without a catalogue the key itself is shown. With one, kNotCounted selects the plain
    // translation, and any other count, zero included unless it is that marker, goes through
    // translateCount.
    shown_ = !l ? key : count == kNotCounted ? l->translate(key, args) : l->translateCount(key, count, args);
    // Every value compared above has to be recorded here; one left out would keep the comparison
    // failing and force a new translation on each call.
    shownCount_ = count;
    revision_ = revision;
    shownKey_ = key;
    shownArgs_ = args;
  }
  return shown_;
}

void Image::bind(Bindings<Image>& b) {
  b.field("color", &Image::color)
      .field("shape", &Image::shape,
             {{"Rectangle", ImageShape::Rectangle}, {"Star", ImageShape::Star}, {"Circle", ImageShape::Circle}})
      .field("texture", &Image::texture)
      .field("raycastTarget", &Image::raycastTarget)
      .field("cornerRadius", &Image::cornerRadius);
}

// A click handler is written in the scene as a target object and a method name, with an optional
// component class and text argument. Each entry is resolved to a live component while the field is
// being set, so a wrong path or method name is reported then and not at the first click.
void Button::bind(Bindings<Button>& b) {
  b.field("interactable", &Button::interactable)
      .field("pressedTint", &Button::pressedTint)
      .field("disabledTint", &Button::disabledTint)
      .fieldWith(
          "onClick",
          [](Button& button, const FieldValue& v, std::string& error) {
            if (!v.isList()) {
              error = "expected [{\"target\": PATH, \"method\": NAME}]";
              return false;
            }
            for (size_t i = 0; i < v.size(); ++i) {
              auto item = v.at(i);
              auto target = item->member("target"), method = item->member("method");
              auto component = item->member("component"), arg = item->member("arg");
              std::string methodName, className, argText;
              // The optional members are checked only when present: a missing component leaves
              // className empty, which matches any class, and a missing arg passes an empty text
              // to the handler.
              if (!target || !method || !method->get(methodName) || (component && !component->get(className)) ||
                  (arg && !arg->get(argText))) {
                error = "handler " + std::to_string(i) + ": expected {\"target\": PATH, \"method\": NAME}";
                return false;
              }
              SceneObject* o = target->object(error);
              // The lookup was handed the error to fill in, so no message is added here.
              if (!o) return false;
              Behaviour* receiver = nullptr;
              // The first component that fits wins, in the object's own order. If two components
              // both have a method "open" and no class is named, the earlier one receives the
              // call; naming the class in "component" picks the other.
              for (const auto& c : o->components()) {
                bool classMatches = className.empty() || c->className() == className;
                if (classMatches && c->classInfo().findMethod(methodName)) {
                  receiver = c.get();
                  break;
                }
              }
              if (!receiver) {
                // The message names the class if the scene gave one, and otherwise the object,
                // since any of its components could have matched.
                error = (className.empty() ? o->name() : className) + " has no method \"" + methodName + "\"";
                return false;
              }
              button.onClickCall(*receiver, methodName, argText);
            }
            return true;
          },
          true);
}

void Dropdown::bind(Bindings<Dropdown>& b) {
  b.field("options", &Dropdown::options)
      .field("value", &Dropdown::value)
      .field("interactable", &Dropdown::interactable)
      .field("fontSize", &Dropdown::fontSize);
}

void ScrollView::bind(Bindings<ScrollView>& b) {
  b.field("content", &ScrollView::content).field("horizontal", &ScrollView::horizontal).field("wheelStep", &ScrollView::wheelStep);
}

void ProgressBar::bind(Bindings<ProgressBar>& b) {
  b.field("fill", &ProgressBar::fill).field("value", &ProgressBar::value).field("creepSeconds", &ProgressBar::creepSeconds);
}

void PopIn::bind(Bindings<PopIn>& b) { b.field("from", &PopIn::from).field("seconds", &PopIn::seconds); }
void RowLayout::bind(Bindings<RowLayout>& b) { b.field("left", &RowLayout::left).field("spacing", &RowLayout::spacing); }

// A widget class added to this file needs its own add here as well as its bind function.
void registerUiComponents(ComponentRegistry& r) {
  r.add<Canvas>().add<RectTransform>().add<Text>().add<Image>().add<Button>().add<Dropdown>().add<EventSystem>();
  r.add<ScrollView>().add<ProgressBar>().add<PopIn>().add<RowLayout>();
}

}  // namespace vt
