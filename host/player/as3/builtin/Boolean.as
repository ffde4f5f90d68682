package { public final class Boolean { public function Boolean(value:* = undefined) {} } }
