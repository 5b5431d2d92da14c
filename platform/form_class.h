#pragma once
// What a form class publishes to its description: the component fields that
// are bound by name, and the methods that events may name as handlers.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/object.h"

namespace vazivirire1 {

class TControl;
class TForm;

// An event handler: a method of the form that takes the sender.
using TNotifyEvent = void (TForm::*)(TObject* Sender);

struct TPublishedField {
  const char* name;
  // Stores control into the form's field; false when it is of the wrong class.
  std::function<bool(TForm& form, TControl& control)> bind;
};

struct TPublishedMethod {
  const char* name;
  TNotifyEvent method;
};

struct TFormClass {
  const char* name;  // also names the stored description
  std::vector<TPublishedField> fields;
  std::vector<TPublishedMethod> methods;
};

template <class Form, class Control>
TPublishedField PublishedField(const char* name, Control* Form::*field) {
  static_assert(std::is_base_of_v<TForm, Form>, "fields belong to a form class");
  return {name, [field](TForm& form, TControl& control) {
            auto* typed = dynamic_cast<Control*>(&control);
            if (typed != nullptr) static_cast<Form&>(form).*field = typed;
            return typed != nullptr;
          }};
}

template <class Form>
TPublishedMethod PublishedMethod(const char* name, void (Form::*method)(TObject*)) {
  static_assert(std::is_base_of_v<TForm, Form>, "handlers are methods of a form class");
  return {name, static_cast<TNotifyEvent>(method)};
}

}  // namespace vazivirire1
